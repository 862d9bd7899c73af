/*
 * Checks how script text becomes commands, and how an expectation judges a value, without building
 * a world. The parser looks class, field and operation names up in the global registry, so the
 * test classes must be registered before a line naming them can read. One table pairs faulty lines
 * with their messages, two tests follow whole scripts through to commands and line numbers, and
 * the last feeds values straight to Expectation.
 */
#include "sim/SimTestComponents.h"

#include "tools/sim/ScriptParser.h"
#include "tools/sim/SimSetup.h"

#include <gtest/gtest.h>

namespace updraft::sim_test {
namespace {

using sim::Command;
using sim::ScriptParser;
using sim::ScriptProblem;

// Each test gets its own parser, while the registration behind it happens once for the suite,
// before the first parser is made. The parser works on the global registry, the same one the setup
// fills.
class ScriptParsing : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        sim::registerComponentsAndClips();
        registerSimTestClasses(Registry::global());
    }

    // The message of the problem in a one-line script, or "" when it reads.
    std::string problemOf(const std::string& line) {
        // The commands are thrown away, since a caller here cares for the message alone. A faulty
        // line that the parser wrongly accepts comes back as "" and so fails against the message
        // in the table.
        std::vector<Command> commands;
        ScriptProblem problem;
        return parser.parse(line, commands, problem) ? "" : problem.message;
    }

    ScriptParser parser{Registry::global()};
};

// The message is compared in full, so a change of wording in the parser has to be made here as
// well.
struct BadLine {
    const char* line;
    const char* message;
};

// All these mistakes are found from the text and the registry alone, before there is a world to
// look in. That is why SimProbe.count is refused for want of a path, while SimBoss.count is a good
// expression even with no boss alive. Types are checked here too: Add takes an int and refuses
// 1.5, and an ordering such as < or >= refuses text and booleans.
TEST_F(ScriptParsing, EveryBadLineGetsItsOwnMessage) {
    const BadLine cases[] = {
        {"jump 3", "unknown command 'jump'"},
        {"step", "wrong arguments, expected 'step N'"},
        {"step -1", "wrong arguments, expected 'step N'"},
        {"step 2.5", "wrong arguments, expected 'step N'"},
        {"step 1 2", "wrong arguments, expected 'step N'"},
        {"seconds -0.5", "wrong arguments, expected 'seconds S'"},
        {"seconds soon", "wrong arguments, expected 'seconds S'"},
        {"load", "wrong arguments, expected 'load N'"},
        {"seed x", "wrong arguments, expected 'seed N'"},
        {"press 1", "wrong arguments, expected 'press X Y'"},
        {"release 1 y", "wrong arguments, expected 'release X Y'"},
        {"swipe 1 2 3", "wrong arguments, expected 'swipe X1 Y1 X2 Y2'"},
        {"pref-int Lives 1.5", "wrong arguments, expected 'pref-int KEY V'"},
        {"pref-float Speed", "wrong arguments, expected 'pref-float KEY V'"},
        {"pref-delete-all now", "wrong arguments, expected 'pref-delete-all'"},
        {"back twice", "wrong arguments, expected 'back'"},
        {"ads sometimes", "wrong arguments, expected 'ads complete|abort|none|normal'"},
        {"click", "wrong arguments, expected 'click PATH'"},
        {"screenshot", "wrong arguments, expected 'screenshot FILE'"},
        {"print", "wrong arguments, expected 'print EXPR'"},
        {"print Nobody.count", "unknown class 'Nobody'"},
        {"print SimBoss.nothing", "unknown field 'nothing' of SimBoss"},
        {"print SimBoss.count[0]", "SimBoss.count is not a list"},
        {"print SimBoss.values[x]", "bad index in 'SimBoss.values[x]'"},
        {"print SimProbe.count",
         "SimProbe has no instance: name the object that carries it, as in /PATH:SimProbe.count"},
        {"print /A:SimProbe", "expected Class.field after ':' in '/A:SimProbe'"},
        {"print /A:SimProbe.nothing", "unknown field 'nothing' of SimProbe"},
        {"print scren", "unknown expression 'scren'"},
        {"print screen 2", "'screen' takes nothing after it"},
        {"print pref", "'pref' needs something to look at"},
        {"print pref Style Own",
         "expected one key (put a key with blanks in double quotes), got 'Style Own'"},
        {"print pref \"StyleOwn 3 \" 4", "a quoted key must stand alone, got '\"StyleOwn 3 \" 4'"},
        {"pref-int \"StyleOwn 3 \"", "wrong arguments, expected 'pref-int KEY V'"},
        {"print host door", "'host' takes background, quit or url, got 'door'"},
        {"print pool many", "'pool' takes a kind number, got 'many'"},
        {"print active", "'active' needs something to look at"},
        {"call SimBoss.Explode", "unknown operation 'Explode' of SimBoss"},
        {"call SimBoss", "expected Class.Operation, got 'SimBoss'"},
        {"call SimBoss.Add", "SimBoss.Add takes 1 argument(s), got 0"},
        {"call SimBoss.Add 1.5", "argument 1 of SimBoss.Add must be int, got 1.5"},
        {"call SimBoss.Rename 3", "argument 1 of SimBoss.Rename must be a quoted string, got 3"},
        {"call SimBoss.Rename \"open", "a string has no closing quote"},
        {"call SimBoss.Move 1", "argument 1 of SimBoss.Move must be a vector written x,y or x,y,z, got 1"},
        {"call SimBoss.Move 1,2,3,4",
         "argument 1 of SimBoss.Move must be a vector written x,y or x,y,z, got 1,2,3,4"},
        {"call SimBoss.Move 1,,3",
         "argument 1 of SimBoss.Move must be a vector written x,y or x,y,z, got 1,,3"},
        {"call SimProbe.Add 1",
         "SimProbe has no instance: name the object that carries it, as in /PATH:SimProbe.Add"},
        {"expect screen", "wrong arguments, expected 'expect EXPR OP VALUE'"},
        {"expect screen 1", "wrong arguments, expected 'expect EXPR OP VALUE'"},
        {"expect screen =~ 1", "wrong arguments, expected 'expect EXPR OP VALUE'"},
        {"expect == 1", "wrong arguments, expected 'expect EXPR OP VALUE'"},
        {"expect screen == banana", "bad value 'banana': expected a number, true, false, none, missing, a "
                                    "quoted string or a vector (x, y, z)"},
        {"expect SimBoss.offset == (1, 2, x)", "bad value '(1, 2, x)': expected a number, true, false, none, "
                                               "missing, a quoted string or a vector (x, y, "
                                               "z)"},
        {"expect SimBoss.label < \"a\"", "'<' needs a number to compare with, got \"a\""},
        {"expect SimBoss.flag >= true", "'>=' needs a number to compare with, got true"},
    };
    // The faulty line is added to the failure text, because many entries share one message and the
    // message alone would not tell them apart.
    for (const BadLine& c : cases) {
        EXPECT_EQ(problemOf(c.line), c.message) << c.line;
    }
}

TEST_F(ScriptParsing, ReadsCommentsBlankLinesAndArgumentsAndNumbersTheLines) {
    const char* script = "# a run\n"
                         "\n"
                         "seconds 0.5   # half a second\n"
                         "swipe 1 -2 3.5 4\n"
                         "call SimBoss.Scale 2\n"
                         "call SimBoss.Move -1.5,2\n"
                         "call /Boss:SimBoss.Rename \"a # b\"\n"
                         "expect SimBoss.label == \"say \\\"hi\\\"\"\n"
                         "expect position /A/B == (1, 2)\n"
                         "screenshot \"out dir/shot.png\"\n";
    std::vector<Command> commands;
    ScriptProblem problem;
    // These two must stop the test on failure, because the indexing below would otherwise read
    // past the end of the list.
    ASSERT_TRUE(parser.parse(script, commands, problem)) << problem.line << ": " << problem.message;
    ASSERT_EQ(commands.size(), 8u);

    EXPECT_EQ(commands[0].line, 3);
    EXPECT_FLOAT_EQ(commands[0].real, 0.5f);
    ASSERT_EQ(commands[1].points.size(), 2u);
    // Pointer positions are written as two numbers and stored as a Vec3 with z at 0. Move below
    // does the same with its two-part vector.
    EXPECT_EQ(commands[1].points[0], (Vec3{1.0f, -2.0f, 0.0f}));
    EXPECT_EQ(commands[1].points[1], (Vec3{3.5f, 4.0f, 0.0f}));
    // A whole number given to a float parameter is a float.
    ASSERT_EQ(commands[2].call.args.size(), 1u);
    EXPECT_EQ(commands[2].call.args[0].kind, Value::Kind::Float);
    EXPECT_EQ(commands[3].call.args[0].v, (Vec3{-1.5f, 2.0f, 0.0f}));
    // Dropping the Move command shifts the later ones down by one. From here index 3 is Rename, 4
    // and 5 are the two expects, and 6 is the screenshot.
    commands.erase(commands.begin() + 3);
    // What stands before the colon becomes the target, kept apart from the class and operation. It
    // is optional, so it has to be checked before it is read.
    ASSERT_TRUE(commands[3].call.target.has_value());
    EXPECT_EQ(commands[3].call.target->path, "/Boss");
    EXPECT_EQ(commands[3].call.args[0].s, "a # b");
    EXPECT_EQ(commands[4].expr.text, "SimBoss.label");
    // The script itself holds \" inside the quotes, and reading it takes the backslashes away,
    // leaving say "hi".
    EXPECT_EQ(commands[4].expectation.expected().s, "say \"hi\"");
    EXPECT_EQ(commands[5].expr.text, "position /A/B");
    // The expectation keeps the wording of the script, so (1, 2) is not filled out to three
    // numbers in its text.
    EXPECT_EQ(commands[5].expectation.text(), "== (1, 2)");
    EXPECT_EQ(commands[6].text, "out dir/shot.png");
    EXPECT_EQ(commands[6].line, 10);
}

TEST_F(ScriptParsing, NamesTheLineOfTheFirstProblem) {
    std::vector<Command> commands;
    ScriptProblem problem;
    EXPECT_FALSE(parser.parse("step 1\r\n# fine\r\nstep x\r\nbogus\r\n", commands, problem));
    EXPECT_EQ(problem.line, 3);
}

// Operator and value are given as a script would write them, and found is what the running world
// would have supplied.
struct Comparison {
    const char* op;
    const char* value;
    Value found;
    bool holds;
};

// A difference of 0.00005 counts as equal and one of 0.0002 does not. The tolerance also shapes
// the orderings: 1.99995 is not below 2 and 2.00005 is not above it, but 2.00005 still passes <=
// 2. A null object equals none, while 0 does not, and none fails an ordering. Quoted text is
// compared with the printed form, so "2.5" matches the float 2.5. A vector literal needs a real
// vector or colour: text that looks the same does not match, and a two-part literal matches a
// vector whose z is 0.
TEST(Expectation, ComparesNumbersWithinTheToleranceAndOtherValuesExactly) {
    const Comparison cases[] = {
        {"==", "1.5", Value::of(1.50005f), true},
        {"==", "1.5", Value::of(1.5002f), false},
        {"==", "3", Value::of(3), true},
        {"==", "3", Value::of(3.00001f), true},
        {"!=", "3", Value::of(4), true},
        {"<", "2", Value::of(1.99995f), false},
        {"<", "2", Value::of(1.9f), true},
        {"<=", "2", Value::of(2.00005f), true},
        {">", "2", Value::of(2.00005f), false},
        {">=", "2", Value::of(1.9f), false},
        {">", "3", Value::none(), false},
        {"==", "3", Value::of(true), false},
        {"==", "true", Value::of(true), true},
        {"==", "false", Value::of(true), false},
        {"==", "none", Value::none(), true},
        {"==", "none", Value::ofObject(nullptr), true},
        {"!=", "none", Value::of(0), true},
        {"==", "missing", Value::of(std::string("missing")), true},
        {"==", "missing", Value::of(0), false},
        {"==", "\"Idle\"", Value::of(std::string("Idle")), true},
        {"==", "\"2.5\"", Value::of(2.5f), true},
        {"==", "(1, 2, 3)", Value::of(Vec3{1.0f, 2.00005f, 3.0f}), true},
        {"==", "(1, 2)", Value::of(Vec3{1.0f, 2.0f, 0.0f}), true},
        {"==", "(1, 2, 3)", Value::of(Vec3{1.0f, 2.0f, 3.1f}), false},
        {"==", "(1, 0, 0, 1)", Value::of(Color{1.0f, 0.0f, 0.0f, 1.0f}), true},
        {"==", "(1, 2, 3)", Value::of(std::string("(1, 2, 3)")), false},
    };
    for (const Comparison& c : cases) {
        sim::Expectation e = sim::Expectation::parse(c.op, c.value);
        EXPECT_EQ(e.holdsFor(c.found), c.holds) << c.found.toString() << " " << c.op << " " << c.value;
    }
}

} // namespace
} // namespace updraft::sim_test
