/*
 * Writes the signed XML of a unit's NF-e signed within a date range into a folder, one file per
 * note named by its key, in note-number order, and reports how many were written.
 */
#include "nfe/emissao/ExportacaoNFe.h"

#include "common/sql/NullValues.h"
#include "nfe/chave/ChaveAcesso.h"
#include "platform/db/Database.h"
#include "platform/system/PrivateFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace tarvelune::nfe {

Resultado exportarNFe(Database& banco, qint64 unidade, const QDate& de, const QDate& ate, const QString& pasta,
                      QStringList* gravados)
{
    if (!de.isValid() || !ate.isValid() || ate < de)
        return Resultado::recusado(QStringLiteral("de"), QStringLiteral("O período das NF-e a exportar não é válido."));
    if (!QFileInfo(pasta).isDir())
        return Resultado::recusado(QStringLiteral("pasta"), QStringLiteral("A pasta %1 não existe.").arg(pasta));
    // The end bound is midnight after ate, exclusive, so a one-day period covers that day's full
    // 24 hours.
    Rows r = banco.query(SqlStatement(
        "SELECT Chave, XMLAssinado FROM NFeNotaFiscal WHERE UnidadeOperacionalID = ? AND DataAssinatura >= ? "
        "AND DataAssinatura < ? ORDER BY Numero",
        {unidade, QDateTime(de, QTime(0, 0)), QDateTime(ate.addDays(1), QTime(0, 0))}));
    qint64 quantas = 0;
    while (r.next()) {
        const QString chave = gfNuloTexto(r.value(0)).trimmed();
        if (!chaveAcessoValida(chave))
            continue; // the key names the file: only a key of digits does
        const QString arquivo = QDir(pasta).filePath(chave + QStringLiteral("-nfe.xml"));
        QString erro;
        // The first write failure stops the export; files already written stay on disk and stay
        // listed in gravados.
        if (!writePrivateFile(arquivo, gfNuloTexto(r.value(1)).toUtf8(), &erro))
            return Resultado::falhou(QStringLiteral("O arquivo %1 não pôde ser gravado.").arg(arquivo), erro);
        if (gravados)
            gravados->append(arquivo);
        ++quantas;
    }
    if (!r.ok())
        return Resultado::falhou(QStringLiteral("As NF-e não puderam ser lidas."), r.error());
    // The count, like gravados, leaves out the keys skipped above; gravados may be null.
    return Resultado::sucesso(quantas);
}

} // namespace tarvelune::nfe
