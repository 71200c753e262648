#include "platform/ui/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace tarvelune {

bool instalarTraducoesQt(QCoreApplication& aplicacao)
{
    // Every text of the program is Brazilian Portuguese, whatever the
    // machine's language; Qt's own texts follow.
    const QLocale portugues(QLocale::Portuguese, QLocale::Brazil);
    auto* traducao = new QTranslator(&aplicacao);
    if (!traducao->load(portugues, QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete traducao;
        return false;
    }
    return QCoreApplication::installTranslator(traducao);
}

} // namespace tarvelune
