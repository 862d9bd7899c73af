/*
 * Turns a script into a list of commands, one for each line that holds more than blanks and a
 * comment. `parse` cuts the text into lines, `parseLine` separates the command word from its
 * arguments, and `parseCommand` looks the word up and fills the members its kind uses. Classes,
 * fields and operations are resolved here as well, through the expression parser, so such mistakes
 * surface before any command is carried out. Helpers report a bad line by throwing ScriptError;
 * `parse` catches it, adds the line number and stops at that first problem.
 */
#include "tools/sim/ScriptParser.h"

#include "tools/sim/ScriptError.h"

#include <algorithm>
#include <map>

namespace updraft::sim {

namespace {
struct CommandForm {
    Command::Kind kind;
    const char* usage;
};

// Serves both the lookup of command words and the usage text in error messages. A new row also
// needs a case in `parseCommand`; that switch has no default, so without one the arguments would
// go unchecked.
const std::map<std::string_view, CommandForm>& commandForms() {
    using K = Command::Kind;
    static const std::map<std::string_view, CommandForm> forms{
        {"seed", {K::Seed, "seed N"}},
        {"pref-int", {K::PrefInt, "pref-int KEY V"}},
        {"pref-float", {K::PrefFloat, "pref-float KEY V"}},
        {"pref-delete-all", {K::PrefDeleteAll, "pref-delete-all"}},
        {"load", {K::Load, "load N"}},
        {"step", {K::Step, "step N"}},
        {"seconds", {K::Seconds, "seconds S"}},
        {"press", {K::Press, "press X Y"}},
        {"release", {K::Release, "release X Y"}},
        {"swipe", {K::Swipe, "swipe X1 Y1 X2 Y2"}},
        {"back", {K::Back, "back"}},
        {"key", {K::Key, "key Left|Right|Up|Down|A|D|W|S|Space|P|Escape"}},
        {"click", {K::Click, "click PATH"}},
        {"call", {K::Call, "call Class.Operation [ARGS]"}},
        {"ads", {K::Ads, "ads complete|abort|none|normal"}},
        {"print", {K::Print, "print EXPR"}},
        {"expect", {K::Expect, "expect EXPR OP VALUE"}},
        {"screenshot", {K::Screenshot, "screenshot FILE"}},
    };
    return forms;
}

std::string argumentForm(Value::Kind kind) {
    switch (kind) {
    case Value::Kind::String:
        return "a quoted string";
    case Value::Kind::Vector:
        return "a vector written x,y or x,y,z";
    default:
        return kindName(kind);
    }
}

// Callers hold only the kind, so the usage text is found by a scan of the table, which costs time
// only on a failing line.
[[noreturn]] void wrongArguments(Command::Kind kind) {
    for (const auto& [name, form] : commandForms()) {
        if (form.kind == kind) {
            throw ScriptError(std::string("wrong arguments, expected '") + form.usage + "'");
        }
    }
    // Keeps the [[noreturn]] promise for a kind without a row, since returning from such a
    // function is undefined.
    throw ScriptError("wrong arguments");
}

// The results are views into `text` and are valid only as long as it is. Runs of blanks never
// produce an empty word: " 1 \t 2 " gives "1" and "2".
std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> out;
    for (size_t n = 0; n < text.size();) {
        size_t start = text.find_first_not_of(" \t", n);
        if (start == std::string_view::npos) {
            break;
        }
        size_t end = text.find_first_of(" \t", start);
        end = end == std::string_view::npos ? text.size() : end;
        out.push_back(text.substr(start, end - start));
        n = end;
    }
    return out;
}

// A vector argument of `call`, written without blanks as x,y or x,y,z.
bool parseVector(std::string_view text, Vec3& out) {
    float parts[3] = {0.0f, 0.0f, 0.0f};
    size_t n = 0;
    // `n` ends as the number of commas when the text has at most two. "1,2" breaks out with n = 1
    // and leaves z at 0, and "1,2,3" breaks out with n = 2. A lone "1" stops at n = 0, and
    // "1,2,3,4" runs the loop out to n = 3; both are refused below.
    for (size_t at = 0; n < 3; ++n) {
        // `find` returns npos after the last comma, and `min` turns that into the end of the text.
        size_t comma = std::min(text.find(',', at), text.size());
        if (!parseReal(text.substr(at, comma - at), parts[n])) {
            return false;
        }
        if (comma == text.size()) {
            break;
        }
        at = comma + 1;
    }
    if (n < 1 || n > 2) {
        return false;
    }
    out = {parts[0], parts[1], parts[2]};
    return true;
}

// A count or index: a whole number from 0 to the largest int.
int64_t count(std::string_view rest, Command::Kind kind) {
    int64_t n = 0;
    // `wrongArguments` does not return, so the `n` handed back has passed each of these tests.
    if (words(rest).size() != 1 || !parseInteger(rest, n) || n < 0 || n > INT32_MAX) {
        wrongArguments(kind);
    }
    return n;
}
} // namespace

bool ScriptParser::parse(std::string_view script, std::vector<Command>& commands,
                         ScriptProblem& problem) const {
    commands.clear();
    int number = 0;
    // The `<=` admits one last, possibly empty line. "back\n" has size 5, so the second pass
    // starts at 5 and sees an empty line, which is skipped; `end + 1` is then 6 and ends the loop.
    for (size_t at = 0; at <= script.size();) {
        size_t end = std::min(script.find('\n', at), script.size());
        Command c;
        // Blank and comment lines are counted too, which keeps the number equal to the line's
        // place in the script.
        c.line = ++number;
        try {
            if (parseLine(script.substr(at, end - at), c)) {
                commands.push_back(std::move(c));
            }
        } catch (const ScriptError& e) {
            // Commands from earlier lines stay in `commands`, so callers must go by the return
            // value. `problem` is written only on failure.
            problem = {number, e.what()};
            return false;
        }
        at = end + 1;
    }
    return true;
}

bool ScriptParser::parseLine(std::string_view line, Command& command) const {
    // The comment goes first, then the blanks before it, so a line holding only a comment ends up
    // empty and yields no command.
    line = trim(stripComment(line));
    if (line.empty()) {
        return false;
    }
    size_t space = line.find_first_of(" \t");
    std::string_view word = line.substr(0, space);
    std::string_view rest = space == std::string_view::npos ? std::string_view{} : trim(line.substr(space));
    parseCommand(word, rest, command);
    return true;
}

void ScriptParser::parseCommand(std::string_view word, std::string_view rest, Command& c) const {
    auto it = commandForms().find(word);
    if (it == commandForms().end()) {
        throw ScriptError("unknown command '" + std::string(word) + "'");
    }
    c.kind = it->second.kind;
    using K = Command::Kind;
    switch (c.kind) {
    case K::Seed:
        // Unlike the counts of `load` and `step`, a seed is not held to the range of an int here.
        if (words(rest).size() != 1 || !parseInteger(rest, c.integer) || c.integer < 0) {
            wrongArguments(c.kind);
        }
        break;
    case K::PrefInt:
    case K::PrefFloat:
        parsePref(rest, c);
        break;
    case K::PrefDeleteAll:
    case K::Back:
        if (!rest.empty()) {
            wrongArguments(c.kind);
        }
        break;
    case K::Load:
    case K::Step:
        c.integer = count(rest, c.kind);
        break;
    case K::Seconds:
    case K::Press:
    case K::Release:
    case K::Swipe:
        parseNumbers(rest, c);
        break;
    case K::Key: {
        // The entire rest must be a key name, so a second word after it fails the lookup.
        std::optional<GameKey> key = KeyGestures::named(rest);
        if (!key) {
            wrongArguments(c.kind);
        }
        c.key = *key;
        break;
    }
    case K::Click:
        if (rest.empty()) {
            wrongArguments(c.kind);
        }
        // The rest is taken whole, so an object path with blanks in it needs no quotes. Whether
        // the object exists is not asked here.
        c.ref = expressions_.parseAccessor(rest);
        break;
    case K::Call:
        parseCall(rest, c);
        break;
    case K::Ads:
        parseAds(rest, c);
        break;
    case K::Print:
        if (rest.empty()) {
            wrongArguments(c.kind);
        }
        c.expr = expressions_.parse(rest);
        break;
    case K::Expect:
        parseExpect(rest, c);
        break;
    case K::Screenshot:
        c.text = rest;
        // An unquoted file name may hold blanks, as the rest is taken whole. A name that starts
        // with a quote must be a single token, and its text replaces the raw form. The check below
        // then covers an empty name of either form.
        if (!rest.empty() && rest.front() == '"') {
            std::vector<Token> tokens = tokenize(rest);
            if (tokens.size() != 1) {
                wrongArguments(c.kind);
            }
            c.text = tokens[0].text;
        }
        if (c.text.empty()) {
            wrongArguments(c.kind);
        }
        break;
    }
}

void ScriptParser::parseNumbers(std::string_view rest, Command& c) const {
    std::vector<std::string_view> parts = words(rest);
    if (c.kind == Command::Kind::Seconds) {
        // Longer runs than this are a mistake, and the frame count must stay a plain integer.
        constexpr double kLongestRun = 1e6;
        if (parts.size() != 1 || !parseReal(parts[0], c.real) || c.real < 0.0 || c.real > kLongestRun) {
            wrongArguments(c.kind);
        }
        return;
    }
    size_t wanted = c.kind == Command::Kind::Swipe ? 4 : 2;
    std::vector<float> numbers(parts.size());
    // The count is checked before any number is read, so the pairing below has no coordinate left
    // over.
    if (parts.size() != wanted) {
        wrongArguments(c.kind);
    }
    for (size_t n = 0; n < parts.size(); ++n) {
        if (!parseReal(parts[n], numbers[n])) {
            wrongArguments(c.kind);
        }
    }
    // Pairs the numbers into points with z = 0: "swipe 1 2 3 4" gives (1, 2, 0) and (3, 4, 0),
    // while `press` and `release` give one point. Points are appended, so the command must arrive
    // with none, as the fresh one made for each line does.
    for (size_t n = 0; n + 1 < numbers.size(); n += 2) {
        c.points.push_back({numbers[n], numbers[n + 1], 0.0f});
    }
}

// KEY V, the key in double quotes when it holds blanks.
void ScriptParser::parsePref(std::string_view rest, Command& c) const {
    std::vector<Token> tokens = tokenize(rest);
    // Only the key may be quoted; a quoted value is refused even if it holds a number.
    if (tokens.size() != 2 || tokens[0].text.empty() || tokens[1].quoted) {
        wrongArguments(c.kind);
    }
    c.text = tokens[0].text;
    const std::string& number = tokens[1].text;
    float value = 0.0f;
    // An int pref must fit 32 bits, so 3000000000 is refused although it is a whole number. The
    // range is compared only after the parse succeeds.
    bool ok = c.kind == Command::Kind::PrefInt
                  ? parseInteger(number, c.integer) && c.integer >= INT32_MIN && c.integer <= INT32_MAX
                  : parseReal(number, value);
    // An int pref leaves `value` at 0, and its number is in `integer`; a float pref's number is in
    // `real`.
    c.real = value;
    if (!ok) {
        wrongArguments(c.kind);
    }
}

void ScriptParser::parseCall(std::string_view rest, Command& c) const {
    std::vector<Token> tokens = tokenize(rest);
    if (tokens.empty() || tokens[0].quoted) {
        wrongArguments(c.kind);
    }
    c.call.text = tokens[0].text;
    // The target comes first because the arguments are checked against the parameters of the
    // operation it finds.
    parseCallTarget(tokens[0].text, c.call);
    parseCallArgs({tokens.begin() + 1, tokens.end()}, c.call);
}

// "Class.Operation" on the class's instance, or "PATH:Class.Operation" on the component of that class on
// the object PATH names.
void ScriptParser::parseCallTarget(std::string_view target, OperationCall& call) const {
    // The last colon separates the object from the operation, so the left side may itself be a
    // chain, such as "Fader.image" or "/Menu/Play". Without a colon the whole target is the name
    // and `call.target` stays empty.
    size_t colon = target.rfind(':');
    std::string_view name = colon == std::string_view::npos ? target : target.substr(colon + 1);
    if (colon != std::string_view::npos) {
        call.target = expressions_.parseAccessor(target.substr(0, colon));
    }
    size_t dot = name.find('.');
    if (dot == std::string_view::npos || !isIdentifier(name.substr(0, dot)) ||
        !isIdentifier(name.substr(dot + 1))) {
        throw ScriptError("expected Class.Operation, got '" + std::string(name) + "'");
    }
    call.cls = &expressions_.findClass(name.substr(0, dot));
    std::string opName(name.substr(dot + 1));
    call.op = call.cls->operation(opName);
    if (call.op == nullptr) {
        throw ScriptError("unknown operation '" + opName + "' of " + call.cls->name);
    }
    // An empty target means the class's own instance will be used, so a class that offers none is
    // refused before the script runs.
    if (!call.target && !call.cls->instance) {
        throw ScriptError(call.cls->name + " has no instance: name the object that carries it, as in /PATH:" +
                          call.cls->name + "." + opName);
    }
}

void ScriptParser::parseCallArgs(const std::vector<Token>& tokens, OperationCall& call) const {
    const std::string name = call.cls->name + "." + call.op->name;
    // The counts must match exactly; there are no default arguments. This also makes the index
    // into `params` below valid.
    if (tokens.size() != call.op->params.size()) {
        throw ScriptError(name + " takes " + std::to_string(call.op->params.size()) + " argument(s), got " +
                          std::to_string(tokens.size()));
    }
    for (size_t n = 0; n < tokens.size(); ++n) {
        const Token& t = tokens[n];
        Value::Kind kind = call.op->params[n];
        int64_t i = 0;
        float f = 0.0f;
        Vec3 v{};
        Value arg;
        // Each branch needs the right parameter kind, the right quoting and a successful parse, so
        // any miss falls through to the one error at the end. Thus "5" in quotes does not pass for
        // an int, an unquoted word does not pass for a string, and 3000000000 is out of range for
        // an int. An operation with a parameter of a further kind cannot be called from a script.
        if (kind == Value::Kind::String && t.quoted) {
            arg = Value::of(t.text);
        } else if (kind == Value::Kind::Bool && !t.quoted && (t.text == "true" || t.text == "false")) {
            arg = Value::of(t.text == "true");
        } else if (kind == Value::Kind::Int && !t.quoted && parseInteger(t.text, i) && i >= INT32_MIN &&
                   i <= INT32_MAX) {
            arg = Value::of(static_cast<int>(i));
        } else if (kind == Value::Kind::Float && !t.quoted && parseReal(t.text, f)) {
            arg = Value::of(f);
        } else if (kind == Value::Kind::Vector && !t.quoted && parseVector(t.text, v)) {
            arg = Value::of(v);
        } else {
            throw ScriptError("argument " + std::to_string(n + 1) + " of " + name + " must be " +
                              argumentForm(kind) + ", got " + (t.quoted ? "\"" + t.text + "\"" : t.text));
        }
        call.args.push_back(std::move(arg));
    }
}

void ScriptParser::parseAds(std::string_view rest, Command& c) const {
    static const std::map<std::string_view, AdsMode> modes{
        {"complete", AdsMode::Complete},
        {"abort", AdsMode::Abort},
        {"none", AdsMode::None},
        {"normal", AdsMode::Normal},
    };
    // An empty rest is not in the table either, so `ads` alone gets the usage message.
    auto it = modes.find(rest);
    if (it == modes.end()) {
        wrongArguments(c.kind);
    }
    c.ads = it->second;
}

// The value is read from the end of the line (a quoted string or a vector may hold spaces), then the
// operator before it; the rest is the expression.
void ScriptParser::parseExpect(std::string_view rest, Command& c) const {
    size_t valueStart = std::string_view::npos;
    if (!rest.empty() && rest.back() == ')') {
        // Starting at the last '(' keeps the blanks inside "(1, 2)" with the value. No blank is
        // needed between the operator and the bracket.
        valueStart = rest.rfind('(');
    } else if (!rest.empty() && rest.back() == '"') {
        valueStart = lastQuotedStart(rest);
    } else {
        // Relies on `rest` having no trailing blank, which `parseLine` ensures; otherwise the
        // value would come out empty.
        size_t space = rest.find_last_of(" \t");
        valueStart = space == std::string_view::npos ? std::string_view::npos : space + 1;
    }
    // A start of 0 means the value takes up the whole text, with no room for an expression and an
    // operator.
    if (valueStart == std::string_view::npos || valueStart == 0) {
        wrongArguments(c.kind);
    }
    std::string_view before = trim(rest.substr(0, valueStart));
    // For "frame OP 10" `before` is "frame OP", which splits at its last blank into the expression
    // "frame" and the operator "OP". Without a blank there is no expression in front, so the usage
    // message is given.
    size_t space = before.find_last_of(" \t");
    if (space == std::string_view::npos || !Expectation::isOperator(before.substr(space + 1))) {
        wrongArguments(c.kind);
    }
    c.expr = expressions_.parse(before.substr(0, space));
    c.expectation = Expectation::parse(before.substr(space + 1), rest.substr(valueStart));
}

} // namespace updraft::sim
