#pragma once
#include <QDate>
#include <QList>
#include <QMetaType>
#include <QString>

#include <optional>

namespace tarvelune {
class Database;
}

namespace tarvelune::transacoes {

// A standard observation text.
struct Historico {
    qint64 id = 0;
    QString descricao;
    QString observacao;
    // The observation asks for the lines of the ICMS withheld by substitution.
    bool dadosIVAICMS = false;
};
QList<Historico> historicos(Database& banco);

// Where a search text first occurs (upper case) in the descriptions or in the
// observation texts; no value when nowhere.
enum class CampoHistorico { Descricao, Observacao };
std::optional<int> procurarHistorico(const QList<Historico>& lista, const QString& texto, CampoHistorico campo);

// The observation chosen: its key and text (empty text and 0 when the user
// asked without choosing a row).
struct EscolhaHistorico {
    qint64 id = 0;
    QString texto;
    bool dadosIVAICMS = false;
};

// Production runs of a kind in the unit, in a period.
struct ParametrosOrdemProducao {
    qint64 tipoProducao = 1; // 1 control, 2 order
    bool somenteTerceirizadas = false;
};
struct OrdemProducao {
    qint64 id = 0;
    QDate emissao;
    QDate inicioPrevisto;
    QDate terminoPrevisto;
};
// Either date may be invalid (no bound); a run dated on the final day is
// listed whatever its time of day.
QList<OrdemProducao> ordensDeProducao(Database& banco, const ParametrosOrdemProducao& p, const QDate& inicial,
                                       const QDate& final, qint64 unidade);
struct EscolhaOrdemProducao {
    qint64 id = 0;
};

} // namespace tarvelune::transacoes

Q_DECLARE_METATYPE(tarvelune::transacoes::EscolhaHistorico)
Q_DECLARE_METATYPE(tarvelune::transacoes::ParametrosOrdemProducao)
Q_DECLARE_METATYPE(tarvelune::transacoes::EscolhaOrdemProducao)
