// The whole state of a run as one JSON object. Called by the script host for its state lines.
#pragma once
#include <string>

std::string StateJson();
