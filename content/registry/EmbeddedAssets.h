#pragma once
// The JSON assets of content/resources, compiled into the program so that a build runs
// without its source tree.
#include <functional>
#include <string>

namespace Content {

using AssetVisitor = std::function<void(const std::string& path, std::string text)>;
void ForEachEmbeddedAsset(const AssetVisitor& add);

}  // namespace Content
