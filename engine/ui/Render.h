#pragma once
// Draws one frame: the scene through the main camera (sprites and world canvases by sorting layer,
// order, then tree order), then the screen canvases by sorting order, each in sibling order.
#include "engine/render/Graphics.h"

namespace engine {

void RenderFrame(IGraphics& g);

}  // namespace engine
