#pragma once
// CSV files read back in the tests: lines split into fields, quotes undone,
// the UTF-8 byte-order mark dropped (lines end with CR LF, fields with ";").
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace tarvelune::test {

inline QList<QStringList> lerCsv(const QByteArray& bytes)
{
    QList<QStringList> linhas;
    QStringList campos;
    QString campo;
    bool aspas = false;
    const QString t = QString::fromUtf8(bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes);
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (aspas) {
            if (c == u'"' && i + 1 < t.size() && t[i + 1] == u'"') {
                campo += c;
                ++i;
            } else if (c == u'"') {
                aspas = false;
            } else {
                campo += c;
            }
        } else if (c == u'"') {
            aspas = true;
        } else if (c == u';') {
            campos << campo;
            campo.clear();
        } else if (c == u'\r' && i + 1 < t.size() && t[i + 1] == u'\n') {
            campos << campo;
            linhas << campos;
            campos.clear();
            campo.clear();
            ++i;
        } else {
            campo += c;
        }
    }
    return linhas;
}

} // namespace tarvelune::test
