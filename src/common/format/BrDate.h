#pragma once
#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>

#include <optional>

namespace tarvelune {

// Dates and times as the user sees and types them: "dd/mm/yyyy" and "hh:mm".

// What a masked date or time field shows when nothing is typed.
inline constexpr const char16_t* kMascaraDataVazia = u"__/__/____";
inline constexpr const char16_t* kMascaraHoraVazia = u"__:__";

// A field text counts as empty when, trimmed, it is nothing or the empty mask.
bool dataVazia(const QString& text);
bool horaVazia(const QString& text);

// Day/month/year with a four-digit year and a real calendar date:
// "29/02/2024" reads, "29/02/2023" and "31/04/2024" do not.
std::optional<QDate> parseDataBr(const QString& text);
// "dd/MM/yyyy"; empty text for an invalid date.
QString formatDataBr(const QDate& date);

// Hours 0 to 23 and minutes 0 to 59 ("08:30", "23:59").
std::optional<QTime> parseHoraBr(const QString& text);

// "dd/mm/yyyy" for a date (a date value or a date column as any engine returns
// it); for Null, the empty text when `brancoQuandoNulo`, else the empty mask.
QString gfFormatarData(const QVariant& data, bool brancoQuandoNulo);

// "Janeiro" to "Dezembro" for 1 to 12; empty text otherwise.
QString gfNomeMes(int mes);

} // namespace tarvelune
