#include "pictures/svg_path.hpp"

#include <QHash>

#include <cmath>
#include <numbers>

namespace orvik_ui::pictures {

namespace {

class Reader {
  public:
    explicit Reader(const QString& s) : s_(s) {}

    void skipSeparators() {
        while (i_ < s_.size() && (s_[i_].isSpace() || s_[i_] == QLatin1Char(','))) ++i_;
    }
    bool atEnd() {
        skipSeparators();
        return i_ >= s_.size();
    }
    bool nextIsNumber() {
        skipSeparators();
        if (i_ >= s_.size()) return false;
        const QChar c = s_[i_];
        return c.isDigit() || c == QLatin1Char('-') || c == QLatin1Char('+') || c == QLatin1Char('.');
    }
    QChar command() {
        skipSeparators();
        return s_[i_++];
    }
    bool number(double& out) {
        skipSeparators();
        const qsizetype start = i_;
        if (i_ < s_.size() && (s_[i_] == QLatin1Char('-') || s_[i_] == QLatin1Char('+'))) ++i_;
        bool dot = false, digits = false;
        while (i_ < s_.size()) {
            const QChar c = s_[i_];
            if (c.isDigit())
                digits = true;
            else if (c == QLatin1Char('.') && !dot)
                dot = true;
            else
                break;
            ++i_;
        }
        if (digits && i_ < s_.size() && (s_[i_] == QLatin1Char('e') || s_[i_] == QLatin1Char('E'))) {
            ++i_;
            if (i_ < s_.size() && (s_[i_] == QLatin1Char('-') || s_[i_] == QLatin1Char('+'))) ++i_;
            while (i_ < s_.size() && s_[i_].isDigit()) ++i_;
        }
        if (!digits) return false;
        bool ok = false;
        out = s_.mid(start, i_ - start).toDouble(&ok);
        return ok;
    }
    // Arc flags may be written without separators ("01").
    bool flag(bool& out) {
        skipSeparators();
        if (i_ < s_.size() && (s_[i_] == QLatin1Char('0') || s_[i_] == QLatin1Char('1'))) {
            out = s_[i_++] == QLatin1Char('1');
            return true;
        }
        return false;
    }

  private:
    const QString& s_;
    qsizetype i_ = 0;
};

double angleBetween(double ux, double uy, double vx, double vy) {
    const double a = std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
    return a * 180.0 / std::numbers::pi;
}

// Endpoint arc to Qt's rectangle arc (rotation is not needed by the kit's art and is ignored).
void arcTo(QPainterPath& path, QPointF from, double rx, double ry, bool large, bool sweep, QPointF to) {
    if (from == to) return;
    rx = std::abs(rx);
    ry = std::abs(ry);
    if (rx == 0 || ry == 0) {
        path.lineTo(to);
        return;
    }
    const double x1p = (from.x() - to.x()) / 2, y1p = (from.y() - to.y()) / 2;
    const double lambda = x1p * x1p / (rx * rx) + y1p * y1p / (ry * ry);
    if (lambda > 1) {
        rx *= std::sqrt(lambda);
        ry *= std::sqrt(lambda);
    }
    const double num = rx * rx * ry * ry - rx * rx * y1p * y1p - ry * ry * x1p * x1p;
    const double den = rx * rx * y1p * y1p + ry * ry * x1p * x1p;
    const double coef = (large != sweep ? 1 : -1) * std::sqrt(std::max(0.0, num / den));
    const double cxp = coef * rx * y1p / ry, cyp = -coef * ry * x1p / rx;
    const double cx = cxp + (from.x() + to.x()) / 2, cy = cyp + (from.y() + to.y()) / 2;
    const double ux = (x1p - cxp) / rx, uy = (y1p - cyp) / ry;
    const double vx = (-x1p - cxp) / rx, vy = (-y1p - cyp) / ry;
    const double theta1 = angleBetween(1, 0, ux, uy);
    double delta = std::fmod(angleBetween(ux, uy, vx, vy), 360.0);
    if (!sweep && delta > 0) delta -= 360;
    if (sweep && delta < 0) delta += 360;
    // SVG angles grow clockwise on screen; Qt's grow counter-clockwise.
    path.arcTo(QRectF(cx - rx, cy - ry, 2 * rx, 2 * ry), -theta1, -delta);
}

}  // namespace

QPainterPath parseSvgPath(const QString& data) {
    QPainterPath path;
    Reader r(data);
    QPointF cur, start, lastControl;
    QChar prev;
    QChar cmd;
    while (!r.atEnd()) {
        if (!r.nextIsNumber())
            cmd = r.command();
        else if (cmd.isNull())
            break;
        const bool rel = cmd.isLower();
        const QPointF base = rel ? cur : QPointF(0, 0);
        double a, b, c, d, e, f;
        bool fa, fs;
        switch (cmd.toUpper().unicode()) {
            case 'M':
                if (!r.number(a) || !r.number(b)) return path;
                cur = base + QPointF(a, b);
                start = cur;
                path.moveTo(cur);
                cmd = rel ? QLatin1Char('l') : QLatin1Char('L');  // further pairs are lines
                break;
            case 'L':
                if (!r.number(a) || !r.number(b)) return path;
                cur = base + QPointF(a, b);
                path.lineTo(cur);
                break;
            case 'H':
                if (!r.number(a)) return path;
                cur = QPointF(rel ? cur.x() + a : a, cur.y());
                path.lineTo(cur);
                break;
            case 'V':
                if (!r.number(a)) return path;
                cur = QPointF(cur.x(), rel ? cur.y() + a : a);
                path.lineTo(cur);
                break;
            case 'C':
                if (!r.number(a) || !r.number(b) || !r.number(c) || !r.number(d) || !r.number(e) || !r.number(f))
                    return path;
                lastControl = base + QPointF(c, d);
                path.cubicTo(base + QPointF(a, b), lastControl, base + QPointF(e, f));
                cur = base + QPointF(e, f);
                break;
            case 'S': {
                if (!r.number(c) || !r.number(d) || !r.number(e) || !r.number(f)) return path;
                const QPointF first = (prev.toUpper() == QLatin1Char('C') || prev.toUpper() == QLatin1Char('S'))
                                          ? cur * 2 - lastControl
                                          : cur;
                lastControl = base + QPointF(c, d);
                path.cubicTo(first, lastControl, base + QPointF(e, f));
                cur = base + QPointF(e, f);
                break;
            }
            case 'Q':
                if (!r.number(a) || !r.number(b) || !r.number(c) || !r.number(d)) return path;
                lastControl = base + QPointF(a, b);
                path.quadTo(lastControl, base + QPointF(c, d));
                cur = base + QPointF(c, d);
                break;
            case 'T': {
                if (!r.number(c) || !r.number(d)) return path;
                const QPointF ctrl = (prev.toUpper() == QLatin1Char('Q') || prev.toUpper() == QLatin1Char('T'))
                                         ? cur * 2 - lastControl
                                         : cur;
                lastControl = ctrl;
                path.quadTo(ctrl, base + QPointF(c, d));
                cur = base + QPointF(c, d);
                break;
            }
            case 'A':
                if (!r.number(a) || !r.number(b) || !r.number(c) || !r.flag(fa) || !r.flag(fs) || !r.number(e) ||
                    !r.number(f))
                    return path;
                arcTo(path, cur, a, b, fa, fs, base + QPointF(e, f));
                cur = base + QPointF(e, f);
                break;
            case 'Z':
                path.closeSubpath();
                cur = start;
                break;
            default:
                return path;
        }
        prev = cmd;
    }
    return path;
}

const QPainterPath& cachedSvgPath(const QString& data) {
    static QHash<QString, QPainterPath> cache;  // holds the few template paths for the process
    auto it = cache.find(data);
    if (it == cache.end()) it = cache.insert(data, parseSvgPath(data));
    return *it;
}

}  // namespace orvik_ui::pictures
