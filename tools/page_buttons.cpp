// page_buttons: prints the page's row of buttons, a line that the page's build puts into
// index.html.
#include <cstdio>

#include "tools/page_buttons.h"

int main() { return std::puts(PageButtons().c_str()) < 0 ? 1 : 0; }
