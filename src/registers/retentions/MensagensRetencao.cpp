#include "registers/retentions/MensagensRetencao.h"

#include "common/sql/NullValues.h"
#include "common/sql/Statements.h"
#include "platform/db/Database.h"

namespace tarvelune::cadastros {

std::optional<MensagensRetencao> lerMensagensRetencao()
{
    Rows rows = bancoAtual().query(SqlStatement("SELECT  * FROM MensagemRetencao"));
    if (!rows.next())
        return std::nullopt;
    return MensagensRetencao{gfNuloTexto(rows.value(QStringLiteral("RetencaoIss"))),
                             gfNuloTexto(rows.value(QStringLiteral("RetencaoInss"))),
                             gfNuloTexto(rows.value(QStringLiteral("RetencaoPis"))),
                             gfNuloTexto(rows.value(QStringLiteral("RetencaoIrrf")))};
}

Resultado gravarMensagensRetencao(const MensagensRetencao& mensagens, qint64 unidade, int permissao)
{
    const QVariantList valores{textoOuNulo(mensagens.iss), textoOuNulo(mensagens.inss), textoOuNulo(mensagens.pis),
                               textoOuNulo(mensagens.irrf)};
    const bool existe = bancoAtual().scalar(SqlStatement("SELECT COUNT(*) FROM MensagemRetencao")).toInt() > 0;
    if (existe)
        return executarGravacao(SqlStatement("UPDATE MensagemRetencao SET RetencaoIss = ?, RetencaoInss = ?, "
                                             "RetencaoPis = ?, RetencaoIrrf = ?",
                                             valores),
                                permissao);
    return executarGravacao(SqlStatement("INSERT INTO MensagemRetencao (RetencaoIss, RetencaoInss, RetencaoPis, "
                                         "RetencaoIrrf, UnidadeOperacionalID) VALUES (?, ?, ?, ?, ?)",
                                         valores + QVariantList{unidade}),
                            permissao);
}

} // namespace tarvelune::cadastros
