// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The explanations of the weapon and shield lines, which several classes
// share word for word.

#include <string_view>

namespace skillcalc {

// Holds each text as an array of sentences that a class file names in its line's explanation, as
// the Bard does with the Blades and Blunts texts. The arrays are inline, so the files that include
// them share one object, and the views point at literals that live for the whole run. An edit here
// changes the text of every class that uses it.
inline constexpr std::string_view kBladesBody[] = {
    "Blades is your skill wielding a bladed weapon.",
    "The styles you recieve with higher Blades skill enable you to achieve high bonus damage.",
    "Some skills need to be executed after another specific style is successful.",
};
inline constexpr std::string_view kBluntsBody[] = {
    "Blunts is your skill wielding a blunt weapon.",
    "The styles you recieve with higher Blunts skill enable you to achieve high bonus damage.",
    "Some skills need to be executed after another specific style is successful.",
};
inline constexpr std::string_view kPiercingBody[] = {
    "Piercing is your skill wielding a piercing weapon.",
    "The styles you recieve with higher Piercing skill enable you to achieve high bonus damage.",
    "Some skills need to be executed after another specific style is successful.",
};
// Ends on the side of the target to face, where the single-weapon texts end on styles that follow
// another.
inline constexpr std::string_view kCelticDualBody[] = {
    "Celtic Dual is your skill wielding two weapons at the same time.",
    "The styles you recieve with higher Celtic Dual skill enable you to achieve high bonus damage.",
    "Some skills require you to be facing a specific side of the target.",
};
// Two sentences where the others have three, so a reader must take the count from the array.
inline constexpr std::string_view kShieldBody[] = {
    "These skills stun the target.  The higher the level skill, the longer the stun duration.",
    "Some skills require you to be behind the target, or after a successful block, etc.",
};
inline constexpr std::string_view kLargeBody[] = {
    "Large Weapons is your skill wielding Large Weapons.",
    "The styles you recieve with higher Large Weapons skill enable you to achieve high bonus damage.",
    "Some skills need to be executed after another specific style is successful, or behind the target, etc.",
};

}  // namespace skillcalc
