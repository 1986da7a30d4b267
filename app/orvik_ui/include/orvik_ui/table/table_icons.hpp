#pragma once
// Icon-font code points the table uses beyond the kit's own set.

namespace orvik_ui::table::icons {

inline constexpr char32_t chevronLeft = 0xE06E;
inline constexpr char32_t chevronRight = 0xE06F;
inline constexpr char32_t chevronUp = 0xE070;
inline constexpr char32_t calendar = 0xE063;
inline constexpr char32_t sort = 0xE37D;
inline constexpr char32_t more = 0xE0B6;
inline constexpr char32_t columns = 0xE099;
inline constexpr char32_t filters = 0xE29A;
inline constexpr char32_t reset = 0xE148;
inline constexpr char32_t open = 0xE0B9;
inline constexpr char32_t quickLook = 0xE0BA;  // an eye
inline constexpr char32_t retry = 0xE145;
inline constexpr char32_t rowsComfortable = 0xE439;
inline constexpr char32_t rowsCompact = 0xE58B;
inline constexpr char32_t clock = 0xE087;
inline constexpr char32_t grip = 0xE0EB;  // vertical dots: the drag handle
inline constexpr char32_t lock = 0xE10B;

}  // namespace orvik_ui::table::icons
