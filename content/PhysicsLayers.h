#pragma once

namespace Vantora::Content {

class Library;

// physics.json: names the current physics world's layers and sets which pairs never collide. Throws
// DataError when an index or name repeats, a pair names an unknown layer, or one of the layers the
// game looks up by name is missing.
void ApplyPhysicsLayers(const Library& library);

}  // namespace Vantora::Content
