#pragma once

#include "tools/sim/Command.h"
#include "tools/sim/ScriptText.h"

#include <string>
#include <string_view>
#include <vector>

namespace updraft::sim {

// The line of a script that could not be read, and why.
struct ScriptProblem {
    int line = 0;
    std::string message;
};

// Reads a whole script before any of it runs, so a mistake on line 90 is found before a long run.
class ScriptParser {
public:
    explicit ScriptParser(const Registry& registry) : expressions_(registry) {}

    // False with the first problem when a line cannot be read.
    bool parse(std::string_view script, std::vector<Command>& commands, ScriptProblem& problem) const;
    // One line without its comment; throws ScriptError. Returns false for an empty line.
    bool parseLine(std::string_view line, Command& command) const;

private:
    void parseCommand(std::string_view word, std::string_view rest, Command& c) const;
    void parseNumbers(std::string_view rest, Command& c) const;
    void parsePref(std::string_view rest, Command& c) const;
    void parseCall(std::string_view rest, Command& c) const;
    void parseCallTarget(std::string_view target, OperationCall& call) const;
    void parseCallArgs(const std::vector<Token>& tokens, OperationCall& call) const;
    void parseAds(std::string_view rest, Command& c) const;
    void parseExpect(std::string_view rest, Command& c) const;

    ExpressionParser expressions_;
};

} // namespace updraft::sim
