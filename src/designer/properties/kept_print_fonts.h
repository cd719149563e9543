#pragma once
// Print fonts kept apart from the fonts shown. A template made before 字体 moved 打印字体 along shows
// an element's text in one size and prints it in another. Opening such a template, the designer
// names those elements once: 是 prints each in its 字体, 否 keeps it as it prints, and a row of
// 打印字体保留表 (the element's two font texts) says that the designer chose so. The question comes
// again only for an element whose fonts have changed since, or one not kept at all. A save keeps
// what it stores: every element apart was then named and kept, at the opening or at 保存.

#include <QString>
#include <vector>

namespace data {
class Connection;
}
namespace template_model {
class ElementRow;
}

namespace designer::properties {

struct FontsApart {
  QString name;
  QString screenFont;  // M字体
  QString printFont;   // p字体
  bool operator==(const FontsApart&) const = default;
};

// The printed text elements of `rows` whose 打印字体 differs from their 字体 in face, size or style.
std::vector<FontsApart> ElementsWithFontsApart(const std::vector<template_model::ElementRow>& rows);

// Those of `apart` that the template keeps with other fonts than they have now, or not at all.
std::vector<FontsApart> NotKept(data::Connection& account, const QString& templateName,
                                const std::vector<FontsApart>& apart);

// The template keeps `apart`, and nothing else, apart: one write (nested in the caller's, if any).
void KeepFontsApart(data::Connection& account, const QString& templateName, const std::vector<FontsApart>& apart);

// The question naming `named` when the designer opens the template: 是 prints them in their 字体.
QString FontsApartQuestion(const std::vector<FontsApart>& named);

}  // namespace designer::properties
