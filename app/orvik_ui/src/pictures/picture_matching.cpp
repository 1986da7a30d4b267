#include "pictures/product_pictures.hpp"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace orvik_ui::pictures {

namespace {

const QSet<QString>& stopWords() {
    static const QSet<QString> words{"ya",    "wa",  "za",    "la",    "cha",   "vya",    "na",      "kwa",
                                     "of",    "and", "the",   "a",     "kg",    "g",      "gm",      "l",
                                     "ltr",   "ml",  "pc",    "pcs",   "pack",  "pair",   "x",       "small",
                                     "large", "big", "ndogo", "kubwa", "drink", "drinks", "kinywaji"};
    return words;
}

const QHash<QString, QStringList>& groupAliases() {
    static const QHash<QString, QStringList> aliases{
        {"groceries", {"food", "foods", "grocery", "provisions", "chakula", "dry"}},
        {"drinks", {"beverages", "beverage", "soda", "sodas", "bar", "pombe"}},
        {"household", {"home", "cleaning", "nyumbani", "usafi"}},
        {"personal", {"toiletries", "beauty", "hygiene", "urembo"}},
        {"hardware", {"building", "tools", "ujenzi", "electrical", "plumbing"}},
        {"stationery", {"school", "office", "books", "shule", "ofisi"}},
        {"phones", {"electronics", "airtime", "mobile", "simu", "vocha"}},
        {"clothing", {"apparel", "clothes", "fashion", "mavazi", "viatu"}},
        {"restaurant",
         {"menu", "mains", "breakfast", "grill", "sides", "dishes", "kitchen", "chakula", "mgahawa", "lunch",
          "dinner"}},
        {"produce", {"fruit", "fruits", "vegetables", "veg", "matunda", "mboga"}},
        {"services", {"service", "huduma", "repairs"}},
        {"wholesale", {"bulk", "jumla", "cartons"}},
        {"pharmacy", {"medicine", "medicines", "chemist", "health", "dawa", "duka"}},
        {"cosmetics", {"makeup", "beauty", "vipodozi", "salon"}},
        {"spares", {"spare", "spares", "parts", "auto", "motor", "vipuri", "garage"}},
        {"snacks", {"snack", "bites", "vitafunwa", "sweets", "confectionery"}},
    };
    return aliases;
}

struct Words {
    QStringList nameTokens;
    QStringList keywords;
};

// Name tokens and keywords per picture, built once.
const QHash<QString, Words>& wordsById() {
    static const QHash<QString, Words> table = [] {
        QHash<QString, Words> t;
        for (const ProductPicture& p : productPictures())
            t.insert(p.id, Words{pictureTokens(p.englishName + QLatin1Char(' ') + p.swahiliName),
                                 p.englishKeywords + p.swahiliKeywords});
        return t;
    }();
    return table;
}

bool nearAny(const QString& token, const QStringList& list) {
    return std::any_of(list.begin(), list.end(), [&](const QString& w) { return pictureNear(token, w); });
}

bool holdsName(const QStringList& tokens, const ProductPicture& p) {
    for (const QString* name : {&p.englishName, &p.swahiliName}) {
        const QStringList nameTokens = pictureTokens(*name);
        if (nameTokens.isEmpty()) continue;
        if (std::all_of(nameTokens.begin(), nameTokens.end(), [&](const QString& n) { return nearAny(n, tokens); }))
            return true;
    }
    return false;
}

bool isGeneral(const ProductPicture& p) { return p.groupId == QLatin1String("general"); }

}  // namespace

QStringList pictureTokens(const QString& text) {
    static const QRegularExpression others(QStringLiteral("[^a-z' ]+"));
    QString t = text.toLower();
    t.replace(others, QStringLiteral(" "));
    QStringList out;
    for (const QString& piece : t.split(QLatin1Char(' '))) {
        if (piece.size() < 2 || stopWords().contains(piece)) continue;
        out << piece;
    }
    return out;
}

bool pictureNear(const QString& a, const QString& b) {
    if (a == b) return true;
    const qsizetype shorter = std::min(a.size(), b.size());
    if (shorter < 5 || std::abs(a.size() - b.size()) > 3) return false;
    return a.startsWith(b) || b.startsWith(a);
}

std::vector<ProductPictureMatch> matchProductPictures(const QString& name, int limit, const QStringList& preferred) {
    const QStringList tokens = pictureTokens(name);
    std::vector<ProductPictureMatch> out;
    if (tokens.isEmpty()) return out;
    for (const ProductPicture& p : productPictures()) {
        if (isGeneral(p)) continue;
        const Words& w = wordsById()[p.id];
        ProductPictureMatch m{&p, 0, {}};
        for (const QString& t : tokens) {
            double points = 0;
            if (nearAny(t, w.nameTokens))
                points = 3;
            else if (nearAny(t, w.keywords))
                points = 2;
            if (points > 0) {
                m.score += points;
                m.matchedTokens << t;
            }
        }
        if (m.score == 0) continue;
        if (preferred.contains(p.groupId)) m.score += 0.5;
        out.push_back(std::move(m));
    }
    // Stable: equal scores keep catalogue order.
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.score > b.score; });
    if (limit >= 0 && out.size() > static_cast<std::size_t>(limit)) out.resize(limit);
    return out;
}

const ProductPicture* strongPictureMatch(const QString& name, const QStringList& preferred) {
    const auto top = matchProductPictures(name, 2, preferred);
    if (top.empty()) return nullptr;
    if (top.size() == 2 && top[1].score == top[0].score) return nullptr;
    return holdsName(pictureTokens(name), *top[0].picture) ? top[0].picture : nullptr;
}

std::vector<ProductPictureMatch> confidentPictureMatches(const QString& name, const QStringList& preferred, int limit) {
    const QStringList tokens = pictureTokens(name);
    std::vector<ProductPictureMatch> out;
    if (tokens.isEmpty()) return out;
    for (ProductPictureMatch& m : matchProductPictures(name, static_cast<int>(productPictures().size()), preferred)) {
        if (static_cast<int>(out.size()) >= limit) break;
        const bool everyToken =
            std::all_of(tokens.begin(), tokens.end(), [&](const QString& t) { return m.matchedTokens.contains(t); });
        if (everyToken || holdsName(tokens, *m.picture)) out.push_back(std::move(m));
    }
    return out;
}

QStringList preferredPictureGroups(const QString& categoryName, bool menuItem) {
    const QStringList tokens = pictureTokens(categoryName);
    QStringList out;
    if (menuItem) out << QStringLiteral("restaurant");
    for (const ProductPictureGroup& g : productPictureGroups()) {
        if (out.contains(g.id)) continue;
        const QStringList groupTokens = pictureTokens(g.englishName + QLatin1Char(' ') + g.swahiliName);
        const QStringList aliases = groupAliases().value(g.id);
        const bool hit = std::any_of(tokens.begin(), tokens.end(),
                                     [&](const QString& t) { return nearAny(t, groupTokens) || nearAny(t, aliases); });
        if (hit) out << g.id;
    }
    out.removeAll(QStringLiteral("general"));
    return out;
}

std::vector<ProductPictureHit> searchProductPictures(const QString& query) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList words = query.toLower().split(blanks, Qt::SkipEmptyParts);
    std::vector<ProductPictureHit> out;
    if (words.isEmpty()) return out;
    for (const ProductPicture& p : productPictures()) {
        if (isGeneral(p)) continue;
        const QString en = p.englishName.toLower(), sw = p.swahiliName.toLower();
        std::optional<QString> remembered;
        bool all = true, inName = false, inSwahili = false;
        for (const QString& w : words) {
            const bool byEn = en.contains(w), bySw = sw.contains(w);
            inSwahili = inSwahili || bySw;
            if (byEn || bySw) {
                inName = true;
                continue;
            }
            std::optional<QString> found;
            for (const QStringList* list : {&p.englishKeywords, &p.swahiliKeywords}) {
                for (const QString& k : *list)
                    if (k.contains(w)) {
                        found = k;
                        break;
                    }
                if (found) break;
            }
            if (!found) {
                all = false;
                break;
            }
            if (!remembered) remembered = found;
        }
        if (!all) continue;
        out.push_back({&p, inSwahili, inName ? std::nullopt : remembered});
    }
    return out;
}

}  // namespace orvik_ui::pictures
