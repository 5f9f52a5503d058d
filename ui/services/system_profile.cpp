// SPDX-FileCopyrightText: 2026 The Quillmont developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/services/system_profile.h"

#include <QLocale>
#include <QPrinterInfo>
#include <QString>

#include "core/engine/text_forms.h"

namespace qm {

namespace {

std::optional<Profile>& Override() {
    static std::optional<Profile> profile;
    return profile;
}

// Compares whole names without regard to case. The length is passed along because a string_view
// need not end in a null character.
bool SameName(std::string_view a, std::string_view b) {
    return QString::fromUtf8(a.data(), qsizetype(a.size()))
               .compare(QString::fromUtf8(b.data(), qsizetype(b.size())), Qt::CaseInsensitive) == 0;
}

// The intl keys from the locale's short time format ("h:mm AP", "HH:mm" ...).
std::optional<std::string> IntlValue(std::string_view key) {
    const QLocale locale = QLocale::system();
    const QString format = locale.timeFormat(QLocale::ShortFormat);
    // An "a" in either case marks the AM/PM part: "h:mm AP" gives "0" (12-hour) and "HH:mm" gives
    // "1" (24-hour).
    if (SameName(key, "iTime")) return format.contains(QLatin1Char('a'), Qt::CaseInsensitive) ? "0" : "1";
    if (SameName(key, "iTLZero")) return format.contains(QLatin1String("hh"), Qt::CaseInsensitive) ? "1" : "0";
    if (SameName(key, "sTime")) {
        // Skips the run of hour letters and takes the first character after it, so "HH:mm" gives
        // ":". A format without an hour, or one that ends in it, has no separator and leaves the
        // caller's fallback in force.
        const qsizetype hour = format.indexOf(QLatin1Char('h'), 0, Qt::CaseInsensitive);
        for (qsizetype i = hour; hour >= 0 && i < format.size(); ++i) {
            const QChar c = format.at(i);
            if (c.toLower() != QLatin1Char('h')) return QString(c).toStdString();
        }
        return std::nullopt;
    }
    if (SameName(key, "s1159")) return locale.amText().toStdString();
    if (SameName(key, "s2359")) return locale.pmText().toStdString();
    return std::nullopt;
}

std::optional<std::string> DesktopValue(std::string_view section, std::string_view key) {
    if (SameName(section, "intl")) return IntlValue(key);
    if (SameName(section, "windows") && SameName(key, "device")) {
        const QString name = QPrinterInfo::defaultPrinterName();
        if (name.isEmpty()) return std::nullopt;
        return name.toStdString();
    }
    // The desktop has no keyboard delay and speed of this kind; the fallbacks stand.
    return std::nullopt;
}

}  // namespace

void SetSystemProfileOverride(std::optional<Profile> profile) {
    Override() = std::move(profile);
}

std::string SystemProfileString(std::string_view section, std::string_view key, std::string_view fallback) {
    if (Override()) return Override()->GetString(section, key, fallback);
    return DesktopValue(section, key).value_or(std::string(fallback));
}

int SystemProfileInt(std::string_view section, std::string_view key, int fallback) {
    // Keeps a missing key apart from a present one: only a missing key gives the fallback, while
    // any text found goes through TextToInteger.
    const std::optional<std::string> text = Override() ? Override()->Get(section, key) : DesktopValue(section, key);
    if (!text) return fallback;
    return static_cast<int>(TextToInteger(*text));
}

}  // namespace qm
