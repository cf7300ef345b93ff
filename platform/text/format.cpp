#include "platform/text/format.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

#include "core/text/float_chars.h"
#include "core/text/utf8.h"

namespace platform {

namespace {

constexpr int kMantissaBits = std::numeric_limits<double>::digits;
// The longest exact fixed text of a double: 309 whole digits or 1074 decimals.
constexpr std::size_t kFixedBufferSize = 1536;
// The shortest scientific form of a double has at most 17 significant digits besides point and
// exponent, so this leaves plenty of room.
constexpr std::size_t kScientificBufferSize = 64;
// Digits a value keeps in its default text, and in custom formats before their own rounding.
constexpr int kFloatDigits = 7;
constexpr int kDoubleDigits = 15;
// The round-trip format's least digit count before it switches to an exponent.
constexpr int kFloatRoundTripDigits = 9;
constexpr int kDoubleRoundTripDigits = 17;
constexpr int kDefaultFixedDecimals = 2;
constexpr int kMaxPrecision = 99;
constexpr int kGroupSize = 3;
// A '%' multiplies by a hundred, which on a Decimal is just a move of the scale by two places.
constexpr int kPercentShift = 2;
constexpr int kScalingCommaShift = 3;
// The general format writes 0.0001 in full and 0.00001 as 1E-05.
constexpr int kSmallestFixedScale = -3;
constexpr int kMinExponentDigits = 2;
constexpr int kMaxSections = 3;
constexpr int kMaxIndex = 1'000'000;
constexpr int kMaxAlignment = 100'000;
constexpr std::string_view kNaNText = "NaN";
constexpr std::string_view kInfinityText = "Infinity";

// value = 0.digits x 10^scale; digits carry no leading or trailing zeros, and none for zero.
struct Decimal {
    // 1200 is held as "12" with scale 4, and 0.05 as "5" with scale -1. Code below relies on this
    // form, for instance when it takes an empty string to mean zero.
    std::string digits;
    int scale = 0;
    // May be set on a zero, as for -0.0; sign() ignores it there.
    bool negative = false;
};

enum class Kind { Integer, Single, Double };

struct Number {
    // Tells which of the other two fields counts: integer for Integer, real for Single and Double.
    Kind kind;
    std::int64_t integer = 0;
    double real = 0.0;  // a float's value widened exactly
};

void trimTrailingZeros(Decimal& d) {
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    // Dropping trailing zeros leaves the value alone because the scale counts from the front. With
    // no digits left the scale is reset, so that zero has one form.
    if (d.digits.empty()) d.scale = 0;
}

// Keeps the first `keep` significant digits, rounding half away from zero.
void roundAt(Decimal& d, int keep) {
    if (keep >= static_cast<int>(d.digits.size())) return;
    // The value lies wholly below half of the last kept place, so it becomes zero: 0.004 to one
    // decimal has scale -2 and keep -1.
    if (keep < 0) {
        d.digits.clear();
        d.scale = 0;
        return;
    }
    // With keep 0 the first digit alone decides: 0.05 to one decimal drops its "5", rounds up and
    // becomes "1" at scale 0, which is 0.1.
    const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        int i = keep - 1;
        // Carries through nines. For 9.996 to two decimals "999" turns into "000", then a 1 goes
        // in front and the scale grows from 1 to 2, giving 10.
        while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') {
            d.digits[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.scale;
        } else {
            ++d.digits[static_cast<std::size_t>(i)];
        }
    }
    trimTrailingZeros(d);
}

// The first `scale` digits stand before the point, so 2.675 with scale 1 keeps 1 + 2 = 3 digits
// for two decimals. A negative scale reduces the count accordingly.
void roundToDecimals(Decimal& d, int decimals) { roundAt(d, d.scale + decimals); }

Decimal fromInteger(std::int64_t v) {
    Decimal d;
    d.negative = v < 0;
    // Negating as unsigned also works for the smallest 64-bit value, whose magnitude does not fit
    // in a signed integer.
    const std::uint64_t magnitude =
        d.negative ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    if (magnitude == 0) return d;
    // digits10 is 19 for this type, but its largest values have 20 digits, hence the addition.
    std::array<char, std::numeric_limits<std::uint64_t>::digits10 + 2> buf{};
    const auto result = std::to_chars(buf.data(), buf.data() + buf.size(), magnitude);
    d.digits.assign(buf.data(), result.ptr);
    // The scale is taken before the zeros are trimmed: 1200 gets scale 4 first and only then
    // shrinks to "12".
    d.scale = static_cast<int>(d.digits.size());
    trimTrailingZeros(d);
    return d;
}

// Reads the "d.ddde+xx" that to_chars writes in scientific form.
Decimal fromScientific(std::string_view text, bool negative) {
    Decimal d;
    d.negative = negative;
    const std::size_t e = text.find('e');
    for (const char c : text.substr(0, e)) {
        if (c != '.') d.digits.push_back(c);
    }
    std::size_t pos = e + 1;
    // from_chars accepts a minus sign but not a plus, so the plus is stepped over here.
    if (text[pos] == '+') ++pos;
    int exponent = 0;
    std::from_chars(text.data() + pos, text.data() + text.size(), exponent);
    // One digit stands before the point in the text and none in a Decimal, so the scale is one
    // more than the exponent: 1.5e+00 becomes "15" with scale 1.
    d.scale = exponent + 1;
    trimTrailingZeros(d);
    return d;
}

// Reads the "ddd.ddd" that to_chars writes in fixed form.
Decimal fromFixed(std::string_view text, bool negative) {
    Decimal d;
    d.negative = negative;
    // find returns npos for a text without a point; taking the minimum then makes the whole text
    // the integer part.
    const std::size_t point = std::min(text.find('.'), text.size());
    d.digits.assign(text.substr(0, point));
    d.scale = static_cast<int>(point);
    if (point < text.size()) d.digits.append(text.substr(point + 1));
    // Zeros in front are removed and the scale lowered by as many: "0.05" gives "005" with scale
    // 1, then "5" with scale -1.
    const std::size_t leading = std::min(d.digits.find_first_not_of('0'), d.digits.size());
    d.digits.erase(0, leading);
    d.scale -= static_cast<int>(leading);
    trimTrailingZeros(d);
    return d;
}

// A binary fraction with its lowest set bit at 2^-k has exactly k decimals, so fixed notation
// with that many is the exact value, without the cost of writing every possible digit.
int exactDecimals(double magnitude) {
    // For 0.375 frexp gives 0.75 and exponent -1; the mantissa is 3 * 2^51, so the lowest bit is
    // -1 - 53 + 51 = -3 and three decimals are exact. The argument must not be zero, as a zero
    // mantissa has no lowest set bit; exactDecimal handles zero before calling.
    int exponent = 0;
    const double fraction = std::frexp(magnitude, &exponent);
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, kMantissaBits));
    const int lowestBit = exponent - kMantissaBits + std::countr_zero(mantissa);
    return std::max(0, -lowestBit);
}

Decimal exactDecimal(double v) {
    if (v == 0.0) return Decimal{{}, 0, std::signbit(v)};
    std::array<char, kFixedBufferSize> buf{};
    const double magnitude = std::fabs(v);
    const auto result = core::fixedDecimals(buf.data(), buf.data() + buf.size(), magnitude, exactDecimals(magnitude));
    return fromFixed(std::string_view(buf.data(), static_cast<std::size_t>(result.ptr - buf.data())), std::signbit(v));
}

template <class T>
Decimal shortestDecimal(T v) {
    if (v == T(0)) return Decimal{{}, 0, std::signbit(v)};
    std::array<char, kScientificBufferSize> buf{};
    const auto result = core::shortestScientific(buf.data(), buf.data() + buf.size(), std::fabs(v));
    return fromScientific(std::string_view(buf.data(), static_cast<std::size_t>(result.ptr - buf.data())),
                          std::signbit(v));
}

Decimal exactDecimal(const Number& n) {
    return n.kind == Kind::Integer ? fromInteger(n.integer) : exactDecimal(n.real);
}

std::string integerDigits(const Decimal& d) {
    std::string out;
    // Fills up with zeros when the scale exceeds the stored digits, so "12" with scale 4 gives
    // "1200". A scale of 0 or less gives an empty string, which callers must turn into "0" where
    // they want one.
    for (int i = 0; i < d.scale; ++i) {
        out += i < static_cast<int>(d.digits.size()) ? d.digits[static_cast<std::size_t>(i)] : '0';
    }
    return out;
}

char fractionDigit(const Decimal& d, int k) {
    // k counts decimals from 0. For 0.05, with scale -1, k = 0 falls before the digits and gives
    // '0', and k = 1 gives the '5'.
    const int index = d.scale + k;
    return index >= 0 && index < static_cast<int>(d.digits.size()) ? d.digits[static_cast<std::size_t>(index)]
                                                                    : '0';
}

std::string grouped(const std::string& digits) {
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const std::size_t remaining = digits.size() - i;
        // A comma goes before a digit when a multiple of three digits remains, itself included:
        // "1234567" gets one before the 2 and one before the 5.
        if (i > 0 && remaining % kGroupSize == 0) out += ',';
        out += digits[i];
    }
    return out;
}

bool isZero(const Decimal& d) { return d.digits.empty(); }

// Called on a rounded value this also drops the sign of a negative number that has become zero.
std::string sign(const Decimal& d) { return d.negative && !isZero(d) ? "-" : ""; }

// The general format: plain digits, or d.dddE+xx once the point would sit too far away.
std::string writeGeneral(const Decimal& d, int maxDigits) {
    if (isZero(d)) return "0";
    std::string out = sign(d);
    const int digitCount = static_cast<int>(d.digits.size());
    // maxDigits only decides when the exponent appears; callers do the rounding themselves.
    // 1234567 rounded to three digits has scale 7, so with a limit of 3 it is written 1.23E+06.
    if (d.scale > maxDigits || d.scale < kSmallestFixedScale) {
        out += d.digits[0];
        if (digitCount > 1) out += "." + d.digits.substr(1);
        const int exponent = d.scale - 1;
        out += exponent < 0 ? "E-" : "E+";
        const std::string expDigits = std::to_string(std::abs(exponent));
        out += std::string(static_cast<std::size_t>(std::max(0, kMinExponentDigits - static_cast<int>(expDigits.size()))), '0');
        out += expDigits;
        return out;
    }
    out += d.scale > 0 ? integerDigits(d) : "0";
    const int whole = std::max(d.scale, 0);
    // There is a fraction only if digits remain past the whole part: "12" with scale 4 has none
    // and gets no point.
    if (digitCount > whole) {
        out += '.';
        // Zeros between the point and the first digit exist only for a negative scale: 0.05 needs
        // 0 - (-1) = 1 of them.
        out += std::string(static_cast<std::size_t>(whole - d.scale), '0');
        out += d.digits.substr(static_cast<std::size_t>(whole));
    }
    return out;
}

std::string writeFixed(Decimal d, int decimals, bool withGroups) {
    // Rounding comes before the sign is asked for, so -0.001 with two decimals is written "0.00"
    // and not "-0.00".
    roundToDecimals(d, decimals);
    std::string whole = integerDigits(d);
    if (whole.empty()) whole = "0";
    std::string out = sign(d) + (withGroups ? grouped(whole) : whole);
    if (decimals > 0) {
        out += '.';
        for (int k = 0; k < decimals; ++k) out += fractionDigit(d, k);
    }
    return out;
}

std::string defaultText(const Number& n) {
    switch (n.kind) {
        case Kind::Integer:
            // With this limit an integer is written in full whatever its length, without an
            // exponent.
            return writeGeneral(fromInteger(n.integer), std::numeric_limits<int>::max());
        case Kind::Single: {
            Decimal d = shortestDecimal(static_cast<float>(n.real));
            // A short text such as 0.1 is used as it is. A longer one is rounded afresh from the
            // exact value, which avoids rounding twice: 16777216f needs eight digits, so it is cut
            // to seven and written 1.677722E+07.
            if (static_cast<int>(d.digits.size()) > kFloatDigits) {
                d = exactDecimal(n.real);
                roundAt(d, kFloatDigits);
            }
            return writeGeneral(d, kFloatDigits);
        }
        case Kind::Double: {
            Decimal d = exactDecimal(n.real);
            // Fifteen digits hide the usual binary noise, so the sum of 0.1 and 0.2 is written
            // "0.3".
            roundAt(d, kDoubleDigits);
            return writeGeneral(d, kDoubleDigits);
        }
    }
    return {};
}

std::string roundTripText(const Number& n) {
    if (n.kind == Kind::Integer) return defaultText(n);
    const bool single = n.kind == Kind::Single;
    // The shortest digits that read back to the same value are kept unrounded, so the sum of 0.1
    // and 0.2 appears here as 0.30000000000000004.
    const Decimal d = single ? shortestDecimal(static_cast<float>(n.real)) : shortestDecimal(n.real);
    const int least = single ? kFloatRoundTripDigits : kDoubleRoundTripDigits;
    // The limit moves the switch to an exponent, not the digits: the double 1e15 has scale 16, so
    // it is written out in full here but as 1E+15 by the default text.
    return writeGeneral(d, std::max(least, static_cast<int>(d.digits.size())));
}

// ---- custom numeric formats ----

struct Layout {
    // Counts '0' and '#' alike before the point; render compares it with the number of digits to
    // find surplus digits or unused placeholders.
    int intPlaceholders = 0;
    int fracPlaceholders = 0;
    int firstIntZero = -1;    // placeholder index of the first '0' before the point
    int mandatoryFrac = 0;    // fraction placeholders up to the last '0'
    bool grouping = false;
    int scalingCommas = 0;
    int percents = 0;
};

FormatError customError(std::string_view format, std::string_view what) {
    return FormatError("number format \"" + std::string(format) + "\": " + std::string(what));
}

// Steps over a quoted literal or an escape starting at `i`; returns the index after it.
std::size_t skipLiteral(std::string_view s, std::size_t i) {
    // The caller must ensure that `i` is at a quote or a backslash. An escape covers exactly one
    // following character, while a quoted text runs to the next quote of the same kind.
    if (s[i] == '\\') {
        if (i + 1 >= s.size()) throw customError(s, "a '\\' ends the format");
        return i + 2;
    }
    const std::size_t close = s.find(s[i], i + 1);
    if (close == std::string_view::npos) throw customError(s, "a quoted text is not closed");
    return close + 1;
}

bool isLiteralStart(char c) { return c == '\'' || c == '"' || c == '\\'; }

// Splits at semicolons outside quotes and escapes. The parts are views into the format, so they
// must not outlive it. Empty parts are kept, since their position gives them their meaning.
std::vector<std::string_view> splitSections(std::string_view format) {
    std::vector<std::string_view> sections;
    std::size_t start = 0;
    for (std::size_t i = 0; i < format.size();) {
        if (isLiteralStart(format[i])) {
            i = skipLiteral(format, i);
        } else if (format[i] == ';') {
            sections.push_back(format.substr(start, i - start));
            start = ++i;
        } else {
            ++i;
        }
    }
    // The rest after the last semicolon is added even when empty, so there is at least one section
    // and index 0 is valid.
    sections.push_back(format.substr(start));
    if (sections.size() > kMaxSections) sections.resize(kMaxSections);
    return sections;
}

// A first pass that only collects counts; render walks the same section again to write it. Both
// step over literals with skipLiteral, so they agree on which characters are placeholders.
Layout parseLayout(std::string_view section) {
    Layout layout;
    bool point = false;
    int commaPos = -1;
    int commaRun = 0;
    for (std::size_t i = 0; i < section.size();) {
        const char c = section[i];
        if (isLiteralStart(c)) {
            i = skipLiteral(section, i);
            continue;
        }
        if (c == '0' || c == '#') {
            if (!point) {
                // Only the first zero matters, because each placeholder after it has to show a
                // digit too: in "#0#" it is index 1, which makes two digits mandatory.
                if (c == '0' && layout.firstIntZero < 0) layout.firstIntZero = layout.intPlaceholders;
                ++layout.intPlaceholders;
            } else {
                ++layout.fracPlaceholders;
                // The last zero decides here, so ".0#0" demands three decimals and ".0#" only one.
                if (c == '0') layout.mandatoryFrac = layout.fracPlaceholders;
            }
        } else if (c == '.') {
            point = true;
        } else if (c == ',' && layout.intPlaceholders > 0 && !point) {
            // Commas right before the point scale by a thousand each; any other groups digits.
            if (commaPos == layout.intPlaceholders) {
                ++commaRun;
            } else {
                // A comma at a new position proves that a placeholder followed the earlier one, so
                // that one was for grouping. In "#,##0,," the first comma is at count 1 and the
                // last two at count 4.
                if (commaPos >= 0) layout.grouping = true;
                commaPos = layout.intPlaceholders;
                commaRun = 1;
            }
        } else if (c == '%') {
            ++layout.percents;
        } else if ((c == 'E' || c == 'e') && i + 1 < section.size()) {
            const std::size_t next = section[i + 1] == '+' || section[i + 1] == '-' ? i + 2 : i + 1;
            // Only an E that leads to a zero, as in "0.0E+0" or "0e0", means an exponent. Any
            // other E is ordinary text and is copied.
            if (next < section.size() && section[next] == '0') {
                throw customError(section, "exponent notation is not supported");
            }
        }
        ++i;
    }
    if (commaPos >= 0) {
        // The last run of commas scales only if no whole-number placeholder came after it. For
        // "#,##0,," both counts are 4, so two commas scale and 1234567890 is written as 1,235.
        if (commaPos == layout.intPlaceholders) {
            layout.scalingCommas = commaRun;
        } else {
            layout.grouping = true;
        }
    }
    return layout;
}

Decimal applyLayout(Decimal d, const Layout& layout) {
    // Zero keeps its scale of 0. For other values the shift comes before rounding, so 0.125 under
    // "0%" becomes 12.5 and then 13.
    if (!isZero(d)) d.scale += layout.percents * kPercentShift - layout.scalingCommas * kScalingCommaShift;
    roundToDecimals(d, layout.fracPlaceholders);
    return d;
}

// Walks the section and replaces placeholders with digits of a value that applyLayout has already
// scaled and rounded. Whole digits are dealt out from the left through nextWhole, decimals by
// position.
std::string render(const Decimal& d, std::string_view section, const Layout& layout, bool writeSign) {
    std::string whole = integerDigits(d);
    // "000" asks for three digits, so 7 is written 007. A section of '#' alone asks for none, so a
    // zero then leaves the whole part empty.
    const int mandatoryInt = layout.firstIntZero < 0 ? 0 : layout.intPlaceholders - layout.firstIntZero;
    if (static_cast<int>(whole.size()) < mandatoryInt) {
        whole.insert(0, static_cast<std::size_t>(mandatoryInt) - whole.size(), '0');
    }
    const int shown = static_cast<int>(whole.size());
    const int significantFrac = std::max(0, static_cast<int>(d.digits.size()) - d.scale);
    // Shows at least the decimals demanded by '0' and no more than there are placeholders. 1.5
    // under "0.0##" has one significant decimal and one mandatory, so one is shown.
    const int fracShown = std::max(layout.mandatoryFrac, std::min(significantFrac, layout.fracPlaceholders));

    std::string out = writeSign ? sign(d) : "";
    std::size_t nextWhole = 0;
    const auto emitWhole = [&](int count) {
        for (int k = 0; k < count; ++k) {
            out += whole[nextWhole++];
            const std::size_t remaining = whole.size() - nextWhole;
            // Commas depend on how many digits are still to come, not on where the comma stood in
            // the format.
            if (layout.grouping && remaining > 0 && remaining % kGroupSize == 0) out += ',';
        }
    };
    int intSeen = 0;
    int fracSeen = 0;
    bool point = false;
    for (std::size_t i = 0; i < section.size();) {
        const char c = section[i];
        if (isLiteralStart(c)) {
            const std::size_t end = skipLiteral(section, i);
            // An escape gives the one character after the backslash; a quoted text gives what lies
            // between its quotes.
            out += c == '\\' ? section.substr(i + 1, 1) : section.substr(i + 1, end - i - 2);
            i = end;
            continue;
        }
        if ((c == '0' || c == '#') && !point) {
            // The first placeholder also takes the digits that exceed the placeholders, so nothing
            // is lost: 1234 under "0-0" gives 12 as surplus, then 3, and reads 123-4.
            if (intSeen == 0 && shown > layout.intPlaceholders) emitWhole(shown - layout.intPlaceholders);
            // With too few digits the leading placeholders write nothing: 5 under "#-#" skips the
            // first one and reads -5, where the dash is the literal text.
            if (layout.intPlaceholders - intSeen <= shown) emitWhole(1);
            ++intSeen;
        } else if (c == '0' || c == '#') {
            if (++fracSeen <= fracShown) out += fractionDigit(d, fracSeen - 1);
        } else if (c == '.') {
            if (!point) {
                // A section such as ".00" has no placeholder to release the whole digits, so they
                // are written at the point: 12.5 gives 12.50, and 0.5 gives .50.
                if (layout.intPlaceholders == 0) emitWhole(shown);
                // The point is left out when no decimals follow, so 3 under "0.##" is written "3".
                if (fracShown > 0) out += '.';
            }
            // Set even if the point itself was not written, as the placeholders after it still
            // count as decimals.
            point = true;
        } else if (c != ',') {
            // Commas were already taken into account by parseLayout and leave no text of their
            // own; other characters, '%' among them, are copied.
            out += c;
        }
        ++i;
    }
    return out;
}

std::string customText(const Number& n, std::string_view format) {
    // A custom format sees the digits the default text would show, so 2.675f is 2.68 in
    // "0.00" while F2 of the same float, which rounds the exact binary value, gives 2.67.
    Decimal value = exactDecimal(n);
    if (n.kind == Kind::Single) roundAt(value, kFloatDigits);
    if (n.kind == Kind::Double) roundAt(value, kDoubleDigits);

    const std::vector<std::string_view> sections = splitSections(format);
    // An empty section counts as not given, so the value falls back to the first one.
    const auto usable = [&](std::size_t index) { return sections.size() > index && !sections[index].empty(); };
    constexpr std::size_t kNegativeSection = 1;
    constexpr std::size_t kZeroSection = 2;
    std::size_t chosen = 0;
    // Chosen by the value before the format rounds it; a value that only becomes zero through
    // rounding is dealt with further down.
    if (isZero(value) && usable(kZeroSection)) {
        chosen = kZeroSection;
    } else if (value.negative && !isZero(value) && usable(kNegativeSection)) {
        chosen = kNegativeSection;
    }
    const Layout layout = parseLayout(sections[chosen]);
    const Decimal rounded = applyLayout(value, layout);
    if (isZero(rounded) && !isZero(value)) {
        // A value that rounds to zero is written as a zero, without a sign.
        const std::size_t zeroSection = usable(kZeroSection) ? kZeroSection : 0;
        const Layout zeroLayout = parseLayout(sections[zeroSection]);
        // -0.001 under "0.00;(0.00)" first picks the negative section, rounds to zero and is then
        // written by the first section as 0.00, without brackets.
        return render(Decimal{}, sections[zeroSection], zeroLayout, false);
    }
    // The negative section supplies its own marks, so no minus is added: -5 under "0;(0)" gives
    // (5), while under "0" alone it gives -5.
    return render(rounded, sections[chosen], layout, chosen != kNegativeSection);
}

// ---- standard numeric formats ----

struct Standard {
    char letter;
    int precision;  // -1 when the format gives none
};

// A letter and at most a precision is a standard format; anything else is custom.
std::optional<Standard> parseStandard(std::string_view format) {
    const auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    if (format.empty() || !isLetter(format[0])) return std::nullopt;
    const std::string_view digits = format.substr(1);
    // "F2" passes, while "F2x" and "0.00" return nothing and are treated as custom. The letter is
    // not checked here, so an unknown one such as "X" is later refused and not copied as text.
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    if (digits.empty()) return Standard{format[0], -1};
    int precision = 0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), precision);
    // A number too long for an int makes from_chars report an error, which gets the same message
    // as a precision over the limit.
    if (result.ec != std::errc() || precision > kMaxPrecision) {
        throw FormatError("number format \"" + std::string(format) + "\": precision above " +
                          std::to_string(kMaxPrecision));
    }
    return Standard{format[0], precision};
}

std::string standardText(const Number& n, Standard s, std::string_view format) {
    switch (s.letter) {
        case 'D':
        case 'd': {
            if (n.kind != Kind::Integer) throw customError(format, "D takes whole numbers only");
            const Decimal d = fromInteger(n.integer);
            std::string whole = integerDigits(d);
            // The precision counts digits without the sign, so -42 under D5 is -00042. A missing
            // precision is -1 and adds no padding.
            if (static_cast<int>(whole.size()) < s.precision) {
                whole.insert(0, static_cast<std::size_t>(s.precision) - whole.size(), '0');
            }
            return sign(d) + (whole.empty() ? "0" : whole);
        }
        case 'F':
        case 'f':
        case 'N':
        case 'n':
            // Rounds the exact value and not the shortened default digits. Two decimals are the
            // default, and N adds the group commas: 1234.5 under "N" is 1,234.50.
            return writeFixed(exactDecimal(n), s.precision < 0 ? kDefaultFixedDecimals : s.precision,
                              s.letter == 'N' || s.letter == 'n');
        case 'G':
        case 'g': {
            // G0 is treated like a bare G, because rounding to zero digits would leave nothing
            // useful to show.
            if (s.precision <= 0) return defaultText(n);
            Decimal d = exactDecimal(n);
            roundAt(d, s.precision);
            return writeGeneral(d, s.precision);
        }
        case 'R':
        case 'r':
            return roundTripText(n);
        default:
            throw customError(format, "unknown standard format");
    }
}

std::string numberText(const Number& n, std::string_view format) {
    // Infinity and NaN have no digits, so they must be caught before a Decimal is made. The format
    // then has no influence on the text, though a D is still refused as for other fractional
    // types.
    if (n.kind != Kind::Integer && !std::isfinite(n.real)) {
        if (const auto s = parseStandard(format); s && (s->letter == 'D' || s->letter == 'd')) {
            throw customError(format, "D takes whole numbers only");
        }
        if (std::isnan(n.real)) return std::string(kNaNText);
        return (n.real < 0 ? "-" : "") + std::string(kInfinityText);
    }
    if (format.empty()) return defaultText(n);
    // The standard form is tried before the custom one, because a text such as "F2" would
    // otherwise be copied out as literal letters.
    if (const auto s = parseStandard(format)) return standardText(n, *s, format);
    return customText(n, format);
}

template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

FormatError patternError(std::string_view pattern, std::size_t pos, std::string_view what) {
    return FormatError("format \"" + std::string(pattern) + "\": " + std::string(what) + " at position " +
                       std::to_string(pos));
}

// Reads a run of decimal digits at `pos`, no larger than `limit`.
int readNumber(std::string_view pattern, std::size_t& pos, int limit, std::string_view what) {
    if (pos >= pattern.size() || pattern[pos] < '0' || pattern[pos] > '9') {
        throw patternError(pattern, pos, std::string("expected ") + std::string(what));
    }
    int value = 0;
    while (pos < pattern.size() && pattern[pos] >= '0' && pattern[pos] <= '9') {
        value = value * 10 + (pattern[pos] - '0');
        // Checked after every digit, so the value stays below the limit before it is multiplied
        // again and cannot overflow, however long the run is. The limit itself is already too
        // large.
        if (value >= limit) throw patternError(pattern, pos, std::string(what) + " is too large");
        ++pos;
    }
    return value;
}

void skipSpaces(std::string_view pattern, std::size_t& pos) {
    while (pos < pattern.size() && pattern[pos] == ' ') ++pos;
}

// Writes the item that opens at `start` and returns the index after its '}'.
std::size_t formatItem(std::string_view pattern, std::size_t start, std::span<const FormatArg> args,
                       std::string& out) {
    // Reads index, optional alignment and optional format in that order, allowing spaces around
    // the first two. `pos` moves on as the helpers read, while `start` is kept for the message
    // about a missing argument.
    std::size_t pos = start + 1;
    const int index = readNumber(pattern, pos, kMaxIndex, "an argument index");
    skipSpaces(pattern, pos);
    int alignment = 0;
    if (pos < pattern.size() && pattern[pos] == ',') {
        ++pos;
        skipSpaces(pattern, pos);
        const bool left = pos < pattern.size() && pattern[pos] == '-';
        if (left) ++pos;
        alignment = readNumber(pattern, pos, kMaxAlignment, "an alignment");
        if (left) alignment = -alignment;
        skipSpaces(pattern, pos);
    }
    std::string_view spec;
    if (pos < pattern.size() && pattern[pos] == ':') {
        const std::size_t specStart = ++pos;
        // The format ends at the first '}', even inside quotes, so an item's format cannot contain
        // that character.
        while (pos < pattern.size() && pattern[pos] != '}') {
            if (pattern[pos] == '{') throw patternError(pattern, pos, "'{' inside a format");
            ++pos;
        }
        spec = pattern.substr(specStart, pos - specStart);
    }
    if (pos >= pattern.size() || pattern[pos] != '}') throw patternError(pattern, pos, "expected '}'");
    // Tested after the whole item has been read, so a syntax error in it is reported before a
    // missing argument.
    if (static_cast<std::size_t>(index) >= args.size()) {
        throw patternError(pattern, start,
                           "argument " + std::to_string(index) + " is missing (" + std::to_string(args.size()) +
                               " given)");
    }
    const std::string text = formatValue(args[static_cast<std::size_t>(index)], spec);
    const std::size_t width = static_cast<std::size_t>(std::abs(alignment));
    // The width is counted in code points and not in bytes, so accented letters in UTF-8 do not
    // shorten the padding.
    const std::size_t length = core::countCodePoints(text);
    const std::string padding = length < width ? std::string(width - length, ' ') : std::string();
    // A positive alignment puts the padding in front and a negative one behind: 42 under {0,5}
    // gets three spaces before it, under {0,-5} three after. Text longer than the width is written
    // whole.
    out += alignment > 0 ? padding + text : text + padding;
    return pos + 1;
}

}  // namespace

// The type held by the argument decides the Kind, so a float is still treated as a float after its
// value has been widened to double.
std::string formatValue(const FormatArg& value, std::string_view format) {
    return std::visit(Overloaded{
                          [&](std::int64_t v) { return numberText({Kind::Integer, v, 0.0}, format); },
                          [&](float v) { return numberText({Kind::Single, 0, v}, format); },
                          [&](double v) { return numberText({Kind::Double, 0, v}, format); },
                          // Text takes no format.
                          [&](const std::string& v) { return v; },
                      },
                      value);
}

namespace {

// Where a broken item that opens at `start` ends: after its '}', or before the next '{'.
std::size_t brokenItemEnd(std::string_view pattern, std::size_t start) {
    const std::size_t next = pattern.find_first_of("{}", start + 1);
    if (next == std::string_view::npos) return pattern.size();
    return pattern[next] == '}' ? next + 1 : next;
}

// Both composite formatters: without `problems` the first fault throws.
std::string compose(std::string_view pattern, std::span<const FormatArg> args, std::vector<std::string>* problems) {
    std::string out;
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        const bool doubled = i + 1 < pattern.size() && pattern[i + 1] == c;
        if (c == '}' && !doubled) {
            FormatError error = patternError(pattern, i, "'}' without '{'");
            if (!problems) throw error;
            problems->push_back(error.what());
            out += '}';
            ++i;
        } else if (doubled && (c == '{' || c == '}')) {
            out += c;
            i += 2;
        } else if (c == '{') {
            try {
                i = formatItem(pattern, i, args, out);
            } catch (const FormatError& error) {
                if (!problems) throw;
                problems->push_back(error.what());
                const std::size_t end = brokenItemEnd(pattern, i);
                out.append(pattern.substr(i, end - i));
                i = end;
            }
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

}  // namespace

std::string formatComposite(std::string_view pattern, std::span<const FormatArg> args) {
    return compose(pattern, args, nullptr);
}

std::string formatCompositeLeniently(std::string_view pattern, std::span<const FormatArg> args,
                                     std::vector<std::string>& problems) {
    return compose(pattern, args, &problems);
}

// The empty format selects defaultText, so these give the same text as a plain {0} item. The
// overloads keep float apart from double, which differ in the digits they show.
std::string toText(float v) { return formatValue(v, {}); }
std::string toText(double v) { return formatValue(v, {}); }
std::string toText(std::int64_t v) { return formatValue(v, {}); }

}  // namespace platform
