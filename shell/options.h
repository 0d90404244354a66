// The command line of the window game and the browser page. Called once by their main programs,
// before the game starts.
#pragma once
#include <cstdint>
#include <string>

struct Options {
  bool help = false;
  bool version = false;
  bool hasDeal = false;
  uint32_t deal = 0;  // the deal number is the deal's seed
  bool winnable = false;  // fresh deals only from seeds the solver proves winnable
};

// Fills options from argv. Returns false with a one-line reason when an argument is not understood.
bool ParseOptions(int argc, char** argv, Options& options, std::string& error);
// Parses a deal number: decimal, 0..4294967295, nothing else.
bool ParseDealNumber(const std::string& text, uint32_t& deal);
std::string UsageText();
std::string VersionText();
