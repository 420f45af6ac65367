// The `state` line of the headless driver: one JSON object describing the run as it stands.
#pragma once

#include <string>

namespace nightwall {
class HeadlessGame;

/// {"state":"user_input","step":5,"hp":5,"hp_back":5,"wave":1,"time":1.25,"board":[...],"hint":null,...,
/// "tutorial_step":-1,"time_scale":1.0}; "tutorial_step" is -1 while no tutorial panel shows.
std::string StateReport(HeadlessGame& game);

/// One board row as the driver prints it: 8 tokens joined by single spaces.
std::string BoardRowText(HeadlessGame& game, int y);
}  // namespace nightwall
