#include "receivables/duplicatas/ImpressaoDuplicatas.h"

#include "common/messages/UserMessages.h"
#include "common/ui/BusyPointer.h"
#include "platform/printing/report/ReportDocument.h"
#include "platform/ui/Dialogs.h"
#include "receivables/duplicatas/rptDupli.h"

namespace tarvelune::duplicatas {

bool imprimirDuplicatas(const QList<DadosDuplicata>& duplicatas, const QString& tituloJanela)
{
    auto documento = documentoDuplicatas(duplicatas, tituloJanela);
    QString erro;
    QObject::connect(documento.get(), &ReportDocument::errorOccurred, [&erro](const QString& e) { erro = e; });
    // One step: every page straight on the current printer (the PDF printer
    // asks where the file goes). A choice the user cancels is no error.
    Ampulheta ampulheta;
    const bool impresso = documento->print();
    ampulheta.liberar();
    if (!impresso && !erro.isEmpty())
        dialogs().message(QStringLiteral("Erro ao imprimir as duplicatas - ") + erro, tituloUsuario(), DialogIcon::Error);
    return impresso;
}

bool confirmarImpressaoDuplicatas()
{
    return confirmar(QStringLiteral("Confirma a impressão das Duplicatas ?"));
}

bool impressasCorretamente()
{
    return confirmar(QStringLiteral("Todas as Duplicatas foram impressas corretamente ?"));
}

} // namespace tarvelune::duplicatas
