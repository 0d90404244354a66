#include "shell/title.h"

#include <string>

#include "platform/backend.h"

void TitleNoDeal() { HostSetTitle("Parvenna"); }

void NoteDeal(uint32_t seed) { HostSetTitle("Parvenna \u2014 deal " + std::to_string(seed)); }
