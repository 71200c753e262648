#include "registers/prices/CopiaTabelaPreco.h"

#include "common/sql/NullValues.h"
#include "common/sql/Statements.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"
#include "common/messages/UserMessages.h"
#include "registers/services/ResultadoGravacao.h"

#include <QSet>

#include <algorithm>

#include <vector>

namespace tarvelune::precos {


namespace {

// Rows per INSERT: few statements for a large table, well under every
// engine's limit of bound values (five per row).
constexpr int kLinhasPorInsercao = 200;
// A copy that keeps colliding with other workstations' keys gives up.
constexpr int kTentativas = 5;

struct PrecoCopiado {
    qint64 produto = 0;
    qint64 servico = 0;
    QVariant valor;
};

// Item and service keys of one table, told apart.
struct ItensDaTabela {
    QSet<qint64> produtos;
    QSet<qint64> servicos;

    // True when the price's item or service is new here (and is now taken).
    bool acolher(const PrecoCopiado& p)
    {
        if (p.produto != 0) {
            if (produtos.contains(p.produto))
                return false;
            produtos.insert(p.produto);
            return true;
        }
        if (p.servico != 0) {
            if (servicos.contains(p.servico))
                return false;
            servicos.insert(p.servico);
        }
        return true;
    }
};

enum class Passo { Feito, Repetir, Falhou };

Passo inserir(const std::vector<PrecoCopiado>& novos, qint64 destino, qint64 primeiraChave, int permissao)
{
    for (size_t inicio = 0; inicio < novos.size(); inicio += kLinhasPorInsercao) {
        const size_t fim = std::min(novos.size(), inicio + kLinhasPorInsercao);
        SqlStatement comando("INSERT INTO TabelaPreco (TabelaPrecoID, GrupoTabelaPrecoID, ProdutoID, ServicoID, "
                             "ValorVenda ) VALUES ");
        comando.values.reserve(int(fim - inicio) * 5);
        for (size_t i = inicio; i < fim; ++i) {
            const PrecoCopiado& p = novos[i];
            comando.append(i == inicio ? QStringLiteral("(?, ?, ?, ?, ?)") : QStringLiteral(", (?, ?, ?, ?, ?)"),
                           {primeiraChave + qint64(i), destino, p.produto, p.servico, p.valor});
        }
        const int r = gfExecutarGravacao(comando, permissao, false);
        if (r == GravacaoDuplicada)
            return Passo::Repetir;
        if (r != GravacaoConcluida)
            return Passo::Falhou;
    }
    return Passo::Feito;
}

ResultadoCopia falhou()
{
    ResultadoCopia copia;
    copia.resultado.situacao = Situacao::Falhou;
    return copia;
}

void avisarFalha()
{
    dialogs().message(QStringLiteral("Erro na gravação do registro."), tituloEmpresa(), DialogIcon::Error);
}

} // namespace

QString mensagemDestinoIgualOrigem()
{
    return QStringLiteral("A tabela de destino deve ser diferente da origem.");
}

ResultadoCopia copiarTabela(qint64 origem, qint64 destino, int permissao)
{
    ResultadoCopia copia;
    if (origem == 0 || destino == 0) {
        copia.resultado = Resultado::recusado(origem == 0 ? QStringLiteral("Origem") : QStringLiteral("Destino"),
                                 QStringLiteral("Escolha a tabela de origem e a de destino."));
        return copia;
    }
    if (origem == destino) {
        copia.resultado = Resultado::recusado(QStringLiteral("Destino"), mensagemDestinoIgualOrigem());
        return copia;
    }
    if (permissao == 0) {
        // The runner shows the refusal once.
        gfExecutarGravacao(SqlStatement("INSERT INTO TabelaPreco (TabelaPrecoID) VALUES (0)"), 0);
        copia.resultado.situacao = Situacao::SemPermissao;
        return copia;
    }

    Database& banco = bancoAtual();
    for (int tentativa = 0; tentativa < kTentativas; ++tentativa) {
        Transaction transacao(banco);
        if (!transacao.started()) {
            avisarFalha();
            return falhou();
        }
        ItensDaTabela presentes;
        Rows destinoRows = banco.query(
            SqlStatement("SELECT ProdutoID, ServicoID FROM TabelaPreco WHERE GrupoTabelaPrecoID = ?", {destino}));
        while (destinoRows.next())
            presentes.acolher({gfNuloInteiro(destinoRows.value(0)), gfNuloInteiro(destinoRows.value(1)), {}});
        Rows origemRows = banco.query(
            SqlStatement("SELECT TabelaPrecoID, GrupoTabelaPrecoID, ProdutoID, ServicoID, ValorVenda  FROM TabelaPreco  "
                         "WHERE GrupoTabelaPrecoID = ? ORDER BY TabelaPrecoID",
                         {origem}));
        if (!destinoRows.ok() || !origemRows.ok()) {
            avisarFalha();
            return falhou();
        }
        std::vector<PrecoCopiado> novos;
        int ignoradas = 0;
        while (origemRows.next()) {
            // An empty item or service is written as 0.
            PrecoCopiado p{gfNuloInteiro(origemRows.value(2)), gfNuloInteiro(origemRows.value(3)),
                           origemRows.value(4)};
            if (presentes.acolher(p))
                novos.push_back(p);
            else
                ++ignoradas;
        }
        const Passo passo = inserir(novos, destino, gfProximoID(QStringLiteral("TabelaPreco")), permissao);
        if (passo == Passo::Repetir)
            continue; // rolled back by the guard; again with fresh keys
        if (passo == Passo::Falhou)
            return falhou(); // already reported; the guard rolls back
        if (!transacao.commit()) {
            avisarFalha();
            return falhou();
        }
        copia.copiadas = int(novos.size());
        copia.ignoradas = ignoradas;
        return copia;
    }
    avisarFalha();
    return falhou();
}

} // namespace tarvelune::precos
