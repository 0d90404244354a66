# Writes the bytes of IN to OUT as a C++ initializer list, so a binary file is part of the program.
file(READ ${IN} content HEX)
string(REGEX REPLACE "(..)" "0x\\1," content "${content}")
file(WRITE ${OUT} "{${content}}\n")
