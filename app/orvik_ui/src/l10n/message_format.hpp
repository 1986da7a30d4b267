#pragma once
// How the generated catalogue forms texts with arguments: plural choice, choice by key and
// the text form of numbers.

#include <QString>

#include <initializer_list>

namespace orvik_ui::l10n {

enum class OrvikPluralForm { Zero, One, Other };

// Exactly 0 takes the zero form where the message has one, exactly 1 the one form; every
// other number is decided by the language's CLDR cardinal rule ("en" or "sw").
OrvikPluralForm orvik_plural_form(const char* language, double number, bool hasZero, bool hasOne);

// The index of the key that `text` names: the whole text, else its part after the last dot;
// -1 when neither is a key.
int orvik_select_index(const QString& text, std::initializer_list<const char16_t*> keys);

// An integral number as plain digits without grouping ("2", not "2.0"); any other as its
// shortest exact decimal text.
QString orvik_number_text(double number);

}  // namespace orvik_ui::l10n
