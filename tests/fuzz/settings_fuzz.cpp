// Any bytes in the settings file: the reader either refuses them with error 106 or gives values
// in range that Save writes back and reads again unchanged.
#include <cstdint>
#include <cstdlib>

#include "game/records.h"
#include "shell/settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  SettingsValues values;
  int error = ParseSettings(bytes, values);
  if (error != 0) {
    if (error != invalidNumericFormat) std::abort();
    return 0;
  }
  if (values.colour < 0 || values.colour > 63 || values.rule < 0 || values.rule >= dealRuleCount) std::abort();
  SettingsValues again;
  if (ParseSettings(FormatSettings(values), again) != 0) std::abort();
  if (again.colour != values.colour || again.rule != values.rule || again.beepOn != values.beepOn)
    std::abort();
  return 0;
}
