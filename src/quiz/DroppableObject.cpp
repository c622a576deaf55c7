/*
 * Turns one finger's touches into a drag of the character and judges the drop by point queries in
 * the 2D physics scene. Bus events prepare it: one stores the answer and its label, another shows
 * the character and lets Update pass touches on, a third puts everything away. The touch handlers
 * share isTouching, the last finger position and one hit buffer, which the next cast reuses. At
 * most one place is highlighted at a time, and its former look stays in the mDest fields until it
 * is undone.
 */
#include "quiz/DroppableObject.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "content/PlaceKinds.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Http.h"
#include "engine/Input.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "shell/UnicodeToKrutidev.h"

using engine::Log;

namespace {

// "Ganga\n\n" becomes "Ganga"; a text of line feeds alone ends up empty, where the loop stops.
std::string WithoutTrailingLineFeeds(std::string text) {
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

bool IsHindi() { return engine::Localization::Shared().Language() == engine::Localization::kHindi; }

}  // namespace

DroppableObject::DroppableObject() {
  // These two take their event as a parameter, which tells On what to listen for; hideObject takes
  // none, so its event is named explicitly.
  mListeners.On(this, &DroppableObject::saveCorrectAnswer)
      .On(this, &DroppableObject::enableDroppable)
      .On<GameEvents::HideObjects>(this, &DroppableObject::hideObject);
}

void DroppableObject::OnEnable() { mListeners.Start(); }

void DroppableObject::OnDisable() { mListeners.Stop(); }

void DroppableObject::Update() {
  if (isDroppableEnabled) processTouch();
}

// ---- Listeners ----

void DroppableObject::saveCorrectAnswer(const GameEvents::CorrectAnswer& answer) {
  Log::Info("DroppableObject:saveCorrectAnswer:" + answer.answer);
  // Stored in the form IsTheAnswer needs, since it compares this text with a place's localized
  // name and not with the bank's spelling.
  mCorrectAnswer = IsHindi() ? UnicodeToKrutidev::UnicodeToKrutiDev(answer.answer) : answer.answer;
  mAnswerLabel = answer.label;
}

void DroppableObject::enableDroppable(const GameEvents::EnableDroppable& droppable) {
  isDroppableEnabled = true;
  transform().SetPosition(mOriginalPosition);
  transform().SetLocalScale({1, 1, 1});
  std::shared_ptr<const engine::Sprite> sprite = LoadCharacterSprite(droppable.character);
  if (!sprite) {
    Log::Error("Couldn't load character sprite");
    return;
  }
  mSpriteResource = sprite;
  ShowSprite(std::move(sprite));
}

void DroppableObject::hideObject() {
  UnloadSpriteResource();
  // Read before isTouching is cleared below, or the cut-short drag could no longer be told from an
  // idle character.
  const bool wasDragged = isTouching;
  isDroppableEnabled = false;
  isTouching = false;
  transform().SetPosition(mOriginalPosition);
  ShowSprite(nullptr);
  resetHighlightedObject();
  // A drag cut short still ends for everyone who heard it begin.
  if (wasDragged) GameEvents::Raise(GameEvents::DroppableObjectReleased{});
}

// ---- Touch ----

void DroppableObject::processTouch() { RouteSingleTouch(engine::Engine::Current().input()); }

void DroppableObject::OnTouchBegan(engine::Vector2 position) {
  const int hits = CastAt(position);
  for (int i = 0; i < hits; ++i) {
    const engine::Collider2D* collider = mRaycastHitResults[static_cast<size_t>(i)].collider;
    // The character may lie anywhere in the hit order, so the hits are searched for its name. A
    // touch that starts elsewhere leaves isTouching false, and its later moves drag nothing.
    if (!collider || collider->gameObject().name() != gameObject().name()) continue;
    // OnTouchEnded receives no position and casts at this one, so a tap without any move needs it
    // set here.
    touch0LastPosition = position;
    isTouching = true;
    GameEvents::Raise(GameEvents::DroppableObjectPicked{});
    return;
  }
}

void DroppableObject::OnTouchMoved(engine::Vector2 position, engine::Vector2 delta) {
  touch0LastPosition = position;
  if (!isTouching) return;
  if (delta.SqrMagnitude() > 0) OnSwipe(position);
  const int hits = CastAt(position);
  // The character, moved under the finger just above, counts as one hit itself, so a place beneath
  // it makes at least two. No hits at all change nothing.
  if (hits >= 2) {
    Log::Info("Hits:" + std::to_string(hits));
    for (int i = 0; i < hits; ++i) {
      const engine::Collider2D* collider = mRaycastHitResults[static_cast<size_t>(i)].collider;
      if (!collider || collider->gameObject().name() == kObjectName) continue;
      // Every qualifying place takes the highlight in turn: the last one in
      // the hit order keeps it.
      if (QualifiesForLabel(collider->gameObject(), mAnswerLabel)) HighlightPlace(collider->gameObject());
    }
  } else if (hits == 1) {
    // Only the character itself: over empty map.
    resetHighlightedObject();
    SetAnswerBoxText("");
  }
}

void DroppableObject::OnTouchEnded() {
  if (isTouching) {
    // Cleared before the events below go out: if a listener hides the character meanwhile,
    // hideObject sees no drag and adds no release of its own.
    isTouching = false;
    const int hits = CastAt(touch0LastPosition);
    bool droppedOnAnswer = false;
    for (int i = 0; i < hits; ++i) {
      const engine::Collider2D* collider = mRaycastHitResults[static_cast<size_t>(i)].collider;
      // Any hit may be the answer, highlighted or not, so a state still counts when a city lies
      // over it at the same point.
      if (!collider || !IsTheAnswer(collider->gameObject())) continue;
      droppedOnAnswer = true;
      ShowSprite(nullptr);
      transform().SetPosition(mOriginalPosition);
      // Answered: the character is gone until the next drag question.
      isDroppableEnabled = false;
      GameEvents::Raise(GameEvents::DroppableDroppedAtCorrectAnswer{mCorrectAnswer});
      UnloadSpriteResource();
      break;
    }
    if (!droppedOnAnswer) {
      // One hit is the character alone (none: not even that): empty map.
      if (hits <= 1)
        SetAnswerBoxText("");
      else
        GameEvents::Raise(GameEvents::DroppableDroppedAtWrongAnswer{});
    }
    // Undone only after the cast, so the drop is judged while the place still has its highlighted
    // size.
    resetHighlightedObject();
  }
  GameEvents::Raise(GameEvents::DroppableObjectReleased{});
}

void DroppableObject::OnSwipe(engine::Vector2 screenPosition) {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  const engine::Vector3 world = camera->ScreenToWorldPoint({screenPosition.x, screenPosition.y, 0});
  // Depth comes from the resting position, not from the camera's conversion, so dragging moves the
  // character in x and y only.
  transform().SetPosition({world.x, world.y, mOriginalPosition.z});
}

int DroppableObject::CastAt(engine::Vector2 screenPosition) {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) {
    // Without a camera there is no world point to query; callers get zero hits and a cleared
    // buffer.
    mRaycastHitResults.fill({});
    return 0;
  }
  m2DFilter = engine::ContactFilter2D::NoFilter();
  const engine::Vector3 world = camera->ScreenToWorldPoint({screenPosition.x, screenPosition.y, 0});
  // The zero direction makes this a query of a single point. Callers read only as many buffer
  // entries as the returned count.
  return engine::Physics2D::Raycast(engine::Vector2(world), engine::Vector2{}, m2DFilter,
                                    std::span<engine::RaycastHit2D>(mRaycastHitResults));
}

// ---- Highlight ----

bool DroppableObject::QualifiesForLabel(const engine::GameObject& place, Question::Label label) {
  return PlaceKinds::QualifiesForDrag(place.tag(), place.name(), label);
}

void DroppableObject::HighlightPlace(engine::GameObject& place) {
  // Undo the previous highlight first (it may be this same place).
  if (mDestRenderer) {
    mDestRenderer->SetSortingLayerName(mDestOrigSortingLayer);
    mDestRenderer->SetColor(mDestDefaultColor);
  }
  if (mDestSelection) mDestSelection->SetLocalScale(mDestOrigScale);

  mDestSelection = &place.transform();
  mDestRenderer = place.GetComponent<engine::Renderer>();
  // Must follow the undo above. For the same place twice, scale 1 grows to 1.5, is put back to 1
  // and saved as 1; without the undo 1.5 would be saved and the place would grow to 2 and never
  // shrink fully.
  mDestOrigScale = mDestSelection->localScale();
  if (mDestRenderer) {
    mDestOrigSortingLayer = mDestRenderer->sortingLayerName();
    mDestRenderer->SetSortingLayerName(kHighlightedSortingLayer);
    // The highlight itself leaves the colour alone; this is what the undo puts back.
    mDestDefaultColor = mDestRenderer->color();
  }
  SetAnswerBoxText(getLocaleSpecificTranslation(place.name()));
  // A river is long and thin: grown about its own point it would slide off
  // its course and out from under the character, and the drop would miss
  // it. It is marked in place by its sorting layer alone.
  const PlaceKind* kind = PlaceKinds::ForLabel(mAnswerLabel);
  // A label with no known kind grows too. Scale (1, 1, 1) becomes (1.5, 1.5, 1), as mScaleChange
  // has no z part.
  if (!kind || !kind->highlightInPlace) mDestSelection->SetLocalScale(mDestOrigScale + mScaleChange);
}

// Clearing both pointers makes a repeated call harmless: release, hiding and empty map may each
// ask for the undo, and only the first finds something to restore.
void DroppableObject::resetHighlightedObject() {
  Log::Info("resetHighlightedObject");
  if (mDestRenderer) {
    mDestRenderer->SetSortingLayerName(mDestOrigSortingLayer);
    mDestRenderer->SetColor(mDestDefaultColor);
    mDestRenderer = nullptr;
  }
  if (mDestSelection) {
    mDestSelection->SetLocalScale(mDestOrigScale);
    mDestSelection = nullptr;
  }
}

bool DroppableObject::IsTheAnswer(const engine::GameObject& place) const {
  const std::string shown = getLocaleSpecificTranslation(place.name());
  // The stored answer may end in line feeds that the place's name lacks, so "Ganga" also matches
  // "Ganga\n". The exact comparison comes first for names that carry them too.
  return shown == mCorrectAnswer || shown == WithoutTrailingLineFeeds(mCorrectAnswer);
}

// ---- Pictures and texts ----

std::shared_ptr<const engine::Sprite> DroppableObject::LoadCharacterSprite(int character) const {
  // Character 3 gives the name "Sprites/Droppables/3" and the file
  // "Resources/Sprites/Droppables/3.png".
  const std::string name = kSpriteResourceFolder + std::to_string(character);
  const auto file = engine::Resources::ResolvePath("Resources/" + name + ".png");
  if (!file) return nullptr;
  std::ifstream in(*file, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const engine::ImageSize size = engine::Http::ReadImageSize(bytes);
  // An unreadable picture counts as a missing one, and a zero height would give a scale of zero
  // pixels per unit below.
  if (size.format == engine::ImageFormat::Unknown || size.height <= 0) return nullptr;
  // As tall as the character's touch box, so what the player sees is what
  // picks it up.
  const auto* box = gameObject().GetComponent<engine::BoxCollider2D>();
  const float heightWorldUnits = box ? box->size().y : kDefaultCharacterSize;
  const engine::Vector2 sizePixels{static_cast<float>(size.width), static_cast<float>(size.height)};
  // The last argument is pixels per world unit: a picture 560 pixels high at 2.8 units gives 200,
  // so a width of 420 pixels spans 2.1 units and the proportions hold. The pivot is the centre,
  // which puts the picture's middle on the finger during a drag.
  return engine::Sprite::FromTexture(name, name, sizePixels, {0.5f, 0.5f}, sizePixels.y / heightWorldUnits);
}

// Gives up this object's share only; the sprite lives on while another shared pointer holds it.
void DroppableObject::UnloadSpriteResource() { mSpriteResource.reset(); }

void DroppableObject::ShowSprite(std::shared_ptr<const engine::Sprite> sprite) {
  // A null sprite is how the character is hidden; the object itself stays active and keeps
  // listening for the next question.
  if (auto* renderer = gameObject().GetComponent<engine::SpriteRenderer>()) renderer->SetSprite(std::move(sprite));
}

std::string DroppableObject::getLocaleSpecificTranslation(const std::string& key) const {
  return mTranslation.getLocaleSpecificTranslation(key);
}

void DroppableObject::SetAnswerBoxText(const std::string& text) {
  if (mTopAnswerText) mTopAnswerText->SetText(text);
}
