/*
 * Reads what a field shows and the caption of a label, frame or option as the user reads it. Also
 * keeps a record identifier in a dynamic "tag" property on any object. tagCampoId turns whatever
 * type that property holds into a whole-number id, giving 0 whenever it cannot.
 */
#include "common/ui/FieldValues.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <cmath>

namespace tarvelune {

namespace {
constexpr const char* kTagProperty = "tag";

QString withoutAccelerators(const QString& caption)
{
    QString result;
    result.reserve(caption.size());
    // Each single & is dropped and each && becomes one &. For example, "Sal&do && Juros" gives
    // "Saldo & Juros"; a trailing lone & is dropped.
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) != u'&') {
            result += caption.at(i);
        } else if (i + 1 < caption.size() && caption.at(i + 1) == u'&') {
            result += u'&'; // "&&" shows one ampersand
            ++i;
        }
    }
    return result;
}
} // namespace

QString textoCampo(const QWidget* campo)
{
    if (const auto* edit = qobject_cast<const QLineEdit*>(campo))
        return edit->inputMask().isEmpty() ? edit->text() : edit->displayText();
    if (const auto* combo = qobject_cast<const QComboBox*>(campo))
        return combo->currentText();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(campo))
        return plain->toPlainText();
    if (const auto* rich = qobject_cast<const QTextEdit*>(campo))
        return rich->toPlainText();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(campo))
        return spin->text();
    return {};
}

QString legendaRotulo(const QWidget* rotulo)
{
    if (const auto* label = qobject_cast<const QLabel*>(rotulo))
        return withoutAccelerators(label->text());
    if (const auto* frame = qobject_cast<const QGroupBox*>(rotulo))
        return withoutAccelerators(frame->title());
    if (const auto* button = qobject_cast<const QAbstractButton*>(rotulo))
        return withoutAccelerators(button->text());
    return {};
}

QVariant tagCampo(const QObject* campo)
{
    return campo ? campo->property(kTagProperty) : QVariant();
}

void definirTagCampo(QObject* campo, const QVariant& valor)
{
    if (campo)
        campo->setProperty(kTagProperty, valor);
}

qint64 tagCampoId(const QObject* campo)
{
    const QVariant tag = tagCampo(campo);
    if (!tag.isValid() || tag.isNull())
        return 0;
    bool ok = false;
    switch (tag.typeId()) {
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        // A text tag is trimmed and parsed: " 42 " gives 42, while "42a" or an empty text gives 0.
        const qint64 id = tag.toString().trimmed().toLongLong(&ok);
        return ok ? id : 0;
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        // A key some driver handed as a double still is a whole number.
        const double numero = tag.toDouble();
        // A double counts only when it is finite, has no fraction and is below 9e18 in size, so
        // the cast stays within qint64. For example, 7.0 gives 7, while 7.5 or NaN gives 0.
        const bool inteiro = std::isfinite(numero) && numero == std::trunc(numero) && std::fabs(numero) < 9.0e18;
        return inteiro ? static_cast<qint64>(numero) : 0;
    }
    default: {
        // Other types go through QVariant's own conversion to a 64-bit integer; when that fails,
        // the result is 0.
        const qint64 id = tag.toLongLong(&ok);
        return ok ? id : 0;
    }
    }
}

} // namespace tarvelune
