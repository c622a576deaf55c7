#pragma once
// Draws the screen-space UI over the world: root canvases from the lowest
// sort order up (ties: scene order), each canvas's hierarchy back to front
// (a parent under its children, earlier siblings under later ones), the
// same order the event system hits them in. Images are drawn simple or as
// nine slices; an image without a sprite is a plain rectangle of its
// colour; texts come from the text cache and are tinted by their colour;
// an open dropdown's option list is drawn above its canvas. On the software
// renderer, stretched or tinted picture pieces and tinted texts come
// ready-stretched and ready-tinted from a cache.

#include <vector>

#include "engine/Math.h"

struct SDL_Color;
struct SDL_FRect;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Canvas;
class Dropdown;
class Engine;
class GameObject;
class Image;
class ParticleSystem;
class SdlGeometryBatch;
class SdlStretchCache;
struct SdlTexture;
class SdlTextCache;
class SdlTextureCache;
class Text;

class SdlUiRenderer {
 public:
  // `stretches`: nullptr where the renderer stretches pictures cheaply itself.
  SdlUiRenderer(SdlGeometryBatch& batch, SdlTextureCache& textures, SdlTextCache& texts, SdlStretchCache* stretches)
      : mBatch(batch), mTextures(textures), mTexts(texts), mStretches(stretches) {}

  void Draw(Engine& engine, Vector2 drawablePixels);

  // The root canvases that are drawn, bottom first.
  static std::vector<Canvas*> RootCanvasesBottomFirst(Engine& engine);

 private:
  void DrawHierarchy(const GameObject& object);
  void DrawImage(const Image& image);
  void DrawText(const Text& text);
  void DrawDropdownList(const Dropdown& dropdown);
  // A particle system on an element: its particles in canvas units around the element's centre.
  void DrawParticles(const ParticleSystem& particles);
  // The piece u0..u1 × v0..v1 of a texture of the given size, stretched to
  // `pixels` and tinted by `color`, to be drawn untinted; nullptr: draw it as it is.
  SDL_Texture* Prepared(SDL_Texture* texture, int widthPixels, int heightPixels, float u0, float v0, float u1,
                        float v1, const SDL_FRect& pixels, SDL_Color color);

  SdlGeometryBatch& mBatch;
  SdlTextureCache& mTextures;
  SdlTextCache& mTexts;
  SdlStretchCache* mStretches;
  float mScreenWidth = 0;              // pixels
  float mScreenHeight = 0;             // pixels, to turn y-up into SDL's rows
  std::vector<const Dropdown*> mOpenDropdowns;  // of the canvas being drawn
};

}  // namespace engine
