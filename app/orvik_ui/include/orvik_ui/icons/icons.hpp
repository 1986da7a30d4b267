#pragma once
// Lucide icon-font code points used by the kit itself.

namespace orvik_ui::icons {

// Lucide icon-font code points used by the kit itself.
inline constexpr char32_t arrowRight = 0xE049;
inline constexpr char32_t check = 0xE06C;
inline constexpr char32_t chevronDown = 0xE06D;
inline constexpr char32_t chevronLeft = 0xE06E;
inline constexpr char32_t chevronRight = 0xE06F;
inline constexpr char32_t chevronUp = 0xE070;
inline constexpr char32_t circleAlert = 0xE077;
inline constexpr char32_t circleCheck = 0xE226;
inline constexpr char32_t circleX = 0xE084;
inline constexpr char32_t ellipsis = 0xE0B6;
inline constexpr char32_t file = 0xE0C0;
inline constexpr char32_t home = 0xE0F5;
inline constexpr char32_t info = 0xE0F9;
inline constexpr char32_t languages = 0xE0FE;
inline constexpr char32_t maximize = 0xE112;
inline constexpr char32_t minimize = 0xE11A;
inline constexpr char32_t minus = 0xE11C;
inline constexpr char32_t moon = 0xE11E;
inline constexpr char32_t panelLeft = 0xE12A;
inline constexpr char32_t pin = 0xE259;
inline constexpr char32_t plus = 0xE13D;
inline constexpr char32_t search = 0xE151;
inline constexpr char32_t square = 0xE167;
inline constexpr char32_t store = 0xE3E4;
inline constexpr char32_t sun = 0xE178;
inline constexpr char32_t trash = 0xE18E;
inline constexpr char32_t triangleAlert = 0xE193;
inline constexpr char32_t x = 0xE1B2;

}  // namespace orvik_ui::icons
