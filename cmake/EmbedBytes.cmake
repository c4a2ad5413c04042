# cmake -DINPUT=FILE -DOUTPUT=FILE.cpp -DNAME=Symbol -P EmbedBytes.cmake writes a C++ source that
# holds FILE's bytes as `extern const unsigned char Symbol[]` and its size as `SymbolSize`.
file(READ ${INPUT} bytes HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${bytes}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n    "
       bytes "${bytes}")
get_filename_component(source ${INPUT} NAME)
file(WRITE ${OUTPUT}
     "// The bytes of ${source}, made by cmake/EmbedBytes.cmake.\n"
     "#include <cstddef>\n"
     "extern const unsigned char ${NAME}[];\n"
     "extern const size_t ${NAME}Size;\n"
     "const unsigned char ${NAME}[] = {\n    ${bytes}};\n"
     "const size_t ${NAME}Size = sizeof ${NAME};\n")
