# Writes a C++ file that registers every JSON asset below ROOT as a text resource, named by its
# path relative to ROOT without the extension ("ZelvoInteractive/Ostrel/VrennSettings").
# Run as: cmake -DROOT=dir -DOUT=file.cpp -P EmbedAssets.cmake
file(GLOB_RECURSE assets RELATIVE ${ROOT} ${ROOT}/*.json)
list(SORT assets)
set(body "")
foreach(asset ${assets})
    file(READ ${ROOT}/${asset} text HEX)
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${text}")
    string(REGEX REPLACE "\\.json$" "" path "${asset}")
    string(APPEND body "    {\n        static const char bytes[] = {${bytes} 0};\n"
                       "        add(\"${path}\", std::string(bytes, sizeof(bytes) - 1));\n    }\n")
endforeach()
file(WRITE ${OUT}.tmp "// Generated from the JSON assets of content/resources; do not edit.\n"
    "#include <string>\n#include \"content/registry/EmbeddedAssets.h\"\n"
    "namespace Content {\nvoid ForEachEmbeddedAsset(const AssetVisitor& add) {\n    (void)add;\n${body}}\n"
    "}  // namespace Content\n")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
