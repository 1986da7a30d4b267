#pragma once
// The built-in product picture catalogue, its lookups and its name matching.

#include <QColor>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace orvik_ui::pictures {

struct ProductPicture {
    QString id;  // "<group>.<slug>"
    QString groupId;
    QString englishName;
    QString swahiliName;
    QStringList englishKeywords;
    QStringList swahiliKeywords;
    QColor tint;

    QString asset() const;  // "assets/product_pictures/<id>.svg"
    QString name(const QString& locale) const;
};

struct ProductPictureGroup {
    QString id;
    QString englishName;
    QString swahiliName;
    QString name(const QString& locale) const;
};

// The built-in catalogue, in its fixed order.
const std::vector<ProductPicture>& productPictures();
const std::vector<ProductPictureGroup>& productPictureGroups();

const ProductPicture* productPictureById(const std::optional<QString>& id);
// A picture that counts as chosen: never one of the "general" defaults.
const ProductPicture* chosenProductPicture(const std::optional<QString>& id);
const ProductPictureGroup* productPictureGroupById(const QString& id);

enum class ProductPictureKind { photo, builtIn, plainBox, coveredPlate };
QString toString(ProductPictureKind kind);

ProductPictureKind resolveProductPicture(bool hasPhoto, bool shownOnPlate, const std::optional<QString>& pictureId);

// ---- matching and search

struct ProductPictureMatch {
    const ProductPicture* picture = nullptr;
    double score = 0;
    QStringList matchedTokens;
};

struct ProductPictureHit {
    const ProductPicture* picture = nullptr;
    bool bySwahiliName = false;
    std::optional<QString> keyword;
};

QStringList pictureTokens(const QString& text);
bool pictureNear(const QString& a, const QString& b);
std::vector<ProductPictureMatch> matchProductPictures(const QString& name, int limit, const QStringList& preferred);
const ProductPicture* strongPictureMatch(const QString& name, const QStringList& preferred);
std::vector<ProductPictureMatch> confidentPictureMatches(const QString& name, const QStringList& preferred,
                                                         int limit = 3);
QStringList preferredPictureGroups(const QString& categoryName, bool menuItem);
std::vector<ProductPictureHit> searchProductPictures(const QString& query);

}  // namespace orvik_ui::pictures
