#include "pictures/product_pictures.hpp"

#include "pictures/catalogue_data.hpp"

#include <QHash>

namespace orvik_ui::pictures {

namespace {

QColor tintOf(char code) {
    switch (code) {
        case 'A':
            return QColor::fromRgba(0xFFEFE6D3);
        case 'B':
            return QColor::fromRgba(0xFFDDE3E6);
        case 'C':
            return QColor::fromRgba(0xFFDDE6D5);
        case 'D':
            return QColor::fromRgba(0xFFEBD9BE);
        case 'E':
            return QColor::fromRgba(0xFFD9E7F1);
        default:
            return QColor::fromRgba(0xFFF2E0DA);
    }
}

QStringList words(const char* text) { return QString::fromUtf8(text).split(QLatin1Char(' '), Qt::SkipEmptyParts); }

const QHash<QString, const ProductPicture*>& byId() {
    static const QHash<QString, const ProductPicture*> table = [] {
        QHash<QString, const ProductPicture*> t;
        for (const ProductPicture& p : productPictures()) t.insert(p.id, &p);
        return t;
    }();
    return table;
}

bool isSwahiliLocale(const QString& locale) { return locale.startsWith(QLatin1String("sw")); }

}  // namespace

QString ProductPicture::asset() const {
    return QStringLiteral("assets/product_pictures/") + id + QStringLiteral(".svg");
}

QString ProductPicture::name(const QString& locale) const {
    return isSwahiliLocale(locale) ? swahiliName : englishName;
}

QString ProductPictureGroup::name(const QString& locale) const {
    return isSwahiliLocale(locale) ? swahiliName : englishName;
}

const std::vector<ProductPicture>& productPictures() {
    static const std::vector<ProductPicture> pictures = [] {
        std::vector<ProductPicture> out;
        out.reserve(kPictureCount);
        for (std::size_t i = 0; i < kPictureCount; ++i) {
            const auto& r = kPictures[i];
            const QString group = QString::fromUtf8(r.group);
            out.push_back({group + QLatin1Char('.') + QString::fromUtf8(r.slug), group,
                           QString::fromUtf8(r.englishName), QString::fromUtf8(r.swahiliName), words(r.englishKeywords),
                           words(r.swahiliKeywords), tintOf(r.tint)});
        }
        return out;
    }();
    return pictures;
}

const std::vector<ProductPictureGroup>& productPictureGroups() {
    static const std::vector<ProductPictureGroup> groups{
        {"groceries", "Groceries", "Vyakula"},
        {"drinks", "Drinks", "Vinywaji"},
        {"household", "Household", "Vifaa vya nyumbani"},
        {"personal", "Personal care", "Usafi na urembo"},
        {"pharmacy", "Pharmacy", "Dawa"},
        {"cosmetics", "Cosmetics", "Vipodozi"},
        {"hardware", "Hardware", "Vifaa vya ujenzi"},
        {"spares", "Spare parts", "Vipuri"},
        {"stationery", "Stationery", "Vifaa vya shule na ofisi"},
        {"phones", "Phones and airtime", "Simu na vocha"},
        {"clothing", "Clothing", "Nguo"},
        {"restaurant", "Restaurant", "Mgahawa"},
        {"snacks", "Snacks", "Vitafunwa"},
        {"produce", "Fruit and vegetables", "Matunda na mboga"},
        {"services", "Services", "Huduma"},
        {"wholesale", "Wholesale packs", "Jumla"},
        {"general", "General", "Jumla ya zote"},
    };
    return groups;
}

const ProductPicture* productPictureById(const std::optional<QString>& id) {
    if (!id || id->isEmpty()) return nullptr;
    return byId().value(*id, nullptr);
}

const ProductPicture* chosenProductPicture(const std::optional<QString>& id) {
    const ProductPicture* p = productPictureById(id);
    return p && p->groupId != QLatin1String("general") ? p : nullptr;
}

const ProductPictureGroup* productPictureGroupById(const QString& id) {
    for (const ProductPictureGroup& g : productPictureGroups())
        if (g.id == id) return &g;
    return nullptr;
}

QString toString(ProductPictureKind kind) {
    switch (kind) {
        case ProductPictureKind::photo:
            return QStringLiteral("ProductPictureKind.photo");
        case ProductPictureKind::builtIn:
            return QStringLiteral("ProductPictureKind.builtIn");
        case ProductPictureKind::plainBox:
            return QStringLiteral("ProductPictureKind.plainBox");
        case ProductPictureKind::coveredPlate:
            return QStringLiteral("ProductPictureKind.coveredPlate");
    }
    return {};
}

ProductPictureKind resolveProductPicture(bool hasPhoto, bool shownOnPlate, const std::optional<QString>& pictureId) {
    if (hasPhoto) return ProductPictureKind::photo;
    if (chosenProductPicture(pictureId)) return ProductPictureKind::builtIn;
    return shownOnPlate ? ProductPictureKind::coveredPlate : ProductPictureKind::plainBox;
}

}  // namespace orvik_ui::pictures
