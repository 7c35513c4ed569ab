# cmake -DIN=file -DOUT=header -DNAAM=identifier -P naarHeader.cmake
# Writes a file's bytes as a C array, for images compiled into the program.
file(READ ${IN} hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x..,){16})" "\\1\n" bytes "${bytes}")
file(WRITE ${OUT} "// Made by the build from ${IN}.\nstatic const unsigned char ${NAAM}[] = {\n${bytes}};\n")
