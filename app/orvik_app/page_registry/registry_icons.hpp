#pragma once
// Icon-font code points of the page registry's modules and menu entries.

namespace orvik_app::page_registry::registry_icons {

inline constexpr char32_t home = 0xE0F5;
inline constexpr char32_t rocket = 0xE286;
inline constexpr char32_t receipt = 0xE3D3;
inline constexpr char32_t file = 0xE0CC;  // file-text
inline constexpr char32_t truck = 0xE194;
inline constexpr char32_t undo = 0xE2A1;
inline constexpr char32_t users = 0xE1A4;
inline constexpr char32_t tag = 0xE17F;
inline constexpr char32_t wallet = 0xE204;
inline constexpr char32_t calendar = 0xE063;
inline constexpr char32_t list = 0xE086;  // clipboard-list
inline constexpr char32_t package = 0xE129;
inline constexpr char32_t store = 0xE3E4;
inline constexpr char32_t chefHat = 0xE2AC;
inline constexpr char32_t chart = 0xE2A3;
inline constexpr char32_t settings = 0xE154;
inline constexpr char32_t cloud = 0xE088;
inline constexpr char32_t info = 0xE101;  // life-buoy
// The three fixed glyphs of flattened rows.
inline constexpr char32_t create = 0xE13D;     // plus
inline constexpr char32_t open = 0xE049;       // arrow-right
inline constexpr char32_t attention = 0xE0F9;  // info

}  // namespace orvik_app::page_registry::registry_icons
