/*
 * Pairs UI enum values with the strings that stand for them in scene data. Each table comes with
 * an EnumNames overload returning it as a span, so generic code can pass a value of the enum and
 * let overload resolution pick the table. The strings are part of the data format: after renaming
 * one, data that holds the old string no longer matches a row.
 */
#pragma once

#include <span>

#include "engine/core/EnumNames.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace Engine {

// The canvas's enums by name, for scene data.
inline constexpr EnumName<TextAnchor> kTextAnchorNames[] = {
    {"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
    {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
    {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
    {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
    {"LowerRight", TextAnchor::LowerRight},
};
// The parameter is unnamed because just its type counts: any TextAnchor value yields the whole
// table. The array has static storage, so the span stays valid after the call.
inline std::span<const EnumName<TextAnchor>> EnumNames(TextAnchor) {
    return kTextAnchorNames;
}

inline constexpr EnumName<ImageType> kImageTypeNames[] = {{"Simple", ImageType::Simple},
                                                          {"Filled", ImageType::Filled}};
inline std::span<const EnumName<ImageType>> EnumNames(ImageType) {
    return kImageTypeNames;
}

inline constexpr EnumName<FillMethod> kFillMethodNames[] = {{"Horizontal", FillMethod::Horizontal},
                                                            {"Vertical", FillMethod::Vertical},
                                                            {"Radial360", FillMethod::Radial360}};
inline std::span<const EnumName<FillMethod>> EnumNames(FillMethod) {
    return kFillMethodNames;
}

// A shape added to the enum needs a row here as well; the compiler doesn't notice a missing one.
inline constexpr EnumName<SpriteShape> kSpriteShapeNames[] = {
    {"RoundedPanel", SpriteShape::RoundedPanel},
    {"Circle", SpriteShape::Circle},
    {"Pause", SpriteShape::Pause},
    {"Play", SpriteShape::Play},
    {"Gear", SpriteShape::Gear},
    {"Cart", SpriteShape::Cart},
    {"Coin", SpriteShape::Coin},
    {"SpeakerOn", SpriteShape::SpeakerOn},
    {"SpeakerOff", SpriteShape::SpeakerOff},
    {"Trophy", SpriteShape::Trophy},
    {"Share", SpriteShape::Share},
    {"Close", SpriteShape::Close},
    {"Check", SpriteShape::Check},
    {"RoundedFrame", SpriteShape::RoundedFrame},
};
inline std::span<const EnumName<SpriteShape>> EnumNames(SpriteShape) {
    return kSpriteShapeNames;
}

}  // namespace Engine
