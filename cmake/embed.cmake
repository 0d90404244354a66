# Writes the bytes of IN as a C++ string literal to OUT, so the font is part of the program.
file(READ ${IN} content)
set(delimiter "jhf")
file(WRITE ${OUT} "R\"${delimiter}(${content})${delimiter}\"\n")
