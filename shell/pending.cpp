// TEMPORARY: weak placeholders while the subsystems are written; removed before landing.
#include <string>
#include <vector>
#include "display/cards.h"
#include "display/panel.h"
#include "display/piles.h"
#include "game/foundation.h"
#include "game/stock.h"
#include "platform/graphics.h"
#include "platform/text.h"
#include "play/drag.h"
#include "play/hint.h"
#include "shell/info.h"
#include "shell/pages.h"
#include "shell/settings.h"
// With GCC and Clang a weak definition gives way to an ordinary one of the same name at link time,
// so a subsystem takes over as soon as its own file is linked. The parameter types must match the
// header: a different list declares another overload and leaves the declared function undefined.
#define W __attribute__((weak))
W uint8_t screen[screenHeight][screenWidth];
W uint8_t palette[16];
W uint32_t pictureVersion;
W uint32_t PaletteToRGB(int) { return 0; }
// A const at namespace scope is local to its file by default; extern gives it the external linkage
// a weak symbol needs.
W extern const void* const egaDriver = nullptr;
W extern const void* const gothicFont = nullptr;
// StartUp treats a negative result as fatal, so 0 here and 4 below let it carry on.
W int RegisterBGIdriver(const void*) { return 0; }
W int RegisterBGIfont(const void*) { return 4; }
W void InitGraph(int16_t&, int16_t&, const std::string&) {}
W int GraphResult() { return 0; }
W std::string GraphErrorMsg(int) { return ""; }
W void CloseGraph() {}
W void ClearDevice() {}
W void SetPalette(int, int) {}
W void SetColor(int) {}
W int GetColor() { return 0; }
W void PutPixel(int, int, int) {}
W int GetPixel(int, int) { return 0; }
W void Line(int, int, int, int) {}
W void Rectangle(int, int, int, int) {}
W void Bar(int, int, int, int) {}
W void Bar3D(int, int, int, int, int, bool) {}
W void SetFillStyle(int, int) {}
W void SetFillPattern(const uint8_t*, int) {}
W void FloodFill(int, int, int) {}
W unsigned ImageSize(int, int, int, int) { return 4; }
W void GetImage(int, int, int, int, void*) {}
W void PutImage(int, int, const void*, int) {}
W void SetTextStyle(int, int, int) {}
W void SetTextJustify(int, int) {}
W void OutTextXY(int, int, const std::string&) {}
// WriteLine adds 2 to this, so the pen still moves 10 pixels a line.
W int TextHeight(const std::string&) { return 8; }
W int TextWidth(const std::string&) { return 8; }
W void ResetTextSettings() {}
W bool GothicFontValid() { return true; }
W extern const uint8_t fillPattern[8] = {};
W void DrawEmpty(int, int) {}
W void DrawBack(int, int, int) {}
W void DrawCard(int, int, int, bool) {}
W void DrawPile(int) {}
W void DrawTopCard(int) {}
W void ShowHidden() {}
W void DrawPanel() {}
W void ShowWin() {}
W void StockBack() {}
W void StockForward() {}
W void NextCard() {}
// Leaves the count as the caller set it; PressBoard passes in 0.
W void ToFoundation(int, int, int16_t&) {}
W void AutoPlay() {}
// The flag stays as it came, so the loop in Hint goes on to the last foundation and reports no
// move.
W void FillFoundation(int, bool&) {}
W void WinTest() {}
W int16_t dragHeight;
W int16_t dragX;
W int16_t dragY;
W bool dragShown;
W unsigned imageSize;
W std::vector<uint8_t> dragImage;
W std::vector<uint8_t> backImage;
W void AllocateDragImages() {}
W void ReleaseDragImages() {}
W void StartDrag(int, int) {}
W void MoveDragImage(int, int) {}
W void Drop(int, int) {}
// SelfPlayPass repeats while found is true, so it has to be cleared here.
W void Hint(bool, bool& found) { found = false; }
W void TryHintFor(int, int, int, int, int, bool&) {}
W void InfoScreen() {}
W int16_t lineX;
W int16_t lineY;
W void CopyScreenPage(int) {}
W void WriteLine(const std::string&) {}
W void WaitContinue() {}
// Changes nothing, so the defaults set in StartUp stay in force.
W void ReadSettings() {}
W void SettingsScreen() {}
W void DrawRuleChoices() {}
W void SaveSettings() {}
