#pragma once
#include "common/money/Dinheiro.h"
#include "common/outcome/Lido.h"
#include "common/outcome/Resultado.h"
#include "common/session/ContextoOperacao.h"

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace tarvelune {
class Database;
}

namespace tarvelune::notas {

// What the company and the unit decide about every note of a run.
struct ConfiguracaoEmissao {
    bool notaUnificada = false;           // Configuracao.NotaFiscalUnificada
    bool simples = false;                 // PercentualICMS other than -1: ICMS with four decimals
    bool imprimirDescontoEspecial = false;
    QString tipoEmpresa;                  // digits of the company's activities
    QString nomeAcesso;                   // the logged user's access name
    // The texts of the withheld-tax lines (MensagemRetencao).
    QString retencaoIss;
    QString retencaoInss;
    QString retencaoPis;
    QString retencaoIrrf;
};
Lido<ConfiguracaoEmissao> lerConfiguracaoEmissao(Database& banco, const ContextoOperacao& contexto);

// The note type a transaction prints on: the unified note when the company
// prints unified notes; products for the kinds that move goods (1, 4, 5, 6);
// services otherwise.
int tipoNotaDaTransacao(bool notaUnificada, int tipoTransacao);

// One item line as the note prints it (a TempNotaProduto row).
struct ItemNota {
    QString codigo;
    QString descricao;
    std::optional<qint64> cla;   // the item's fiscal classification
    QString classificacao;       // its code
    QString sit;
    QString unidade;
    QString quantidade;
    QString valorUnitario;
    QString valorTotal;
    QString icms;
    QString ipi;
    QString valorIPI;
};

// One service line (a TempNotaServico row).
struct ServicoNota {
    QString codigo;
    QString descricao;
    QString complemento;
    QString unidade;
    Quantidade quantidade = Quantidade::de(0, 2);
    Quantidade valorUnitario = Quantidade::de(0, 2);
    Dinheiro valorTotal;
    Quantidade aliquotaISS = Quantidade::de(0, 2);
};

// One installment (a TempNotaDuplicata row).
struct DuplicataNota {
    QString numero;     // note number, "-", sequence from 1
    QString vencimento; // "dd/mm/yyyy"
    QString valor;
};

// One fiscal classification of the items (a TempNotaClassificacao row).
struct ClassificacaoNota {
    qint64 id = 0;
    QString codigo;
};

// The withheld taxes of the transaction (the TempNotaRetencao row).
struct RetencaoNota {
    Dinheiro iss; // due plus withheld
    Dinheiro inss;
    Dinheiro pis;
    Dinheiro irrf;
};

// Everything one note prints: the texts of the simple fields by layout field
// and the lists of the multi-line fields. Kept for the run in memory, so two
// workstations printing notes of one unit and type never share them.
struct ConteudoNota {
    qint64 transacao = 0;
    int tipoNota = 0;
    QString numero;               // formatted
    QMap<int, QString> campos;    // simple fields; absent or empty prints nothing
    QStringList observacoes;      // field 60, one text per line
    Dinheiro descontoEspecial;
    QList<ItemNota> itens;
    QList<ServicoNota> servicos;
    QList<DuplicataNota> duplicatas;
    QList<ClassificacaoNota> classificacoes;
    std::optional<RetencaoNota> retencao;
};

// The content pass of one transaction of the context's unit for a note of
// `tipoNota` numbered `numero` (formatted): the simple fields, the item and
// service lines by the note type, the installments, and the fiscal
// classifications for an industry. A transaction without a nature, a seller
// or an address still gets every field that it has.
Lido<ConteudoNota> montarConteudoNota(Database& banco, const ContextoOperacao& contexto,
                                      const ConfiguracaoEmissao& configuracao, qint64 transacao, int tipoNota,
                                      const QString& numero);

// Writes the note's lines into this workstation's work tables (TempNotaProduto,
// TempNotaServico, TempNotaDuplicata, TempNotaClassificacao, TempNotaRetencao),
// their earlier rows of this workstation removed first, as one document.
// Other workstations' rows are never touched.
Resultado gravarTrabalhoNota(const ContextoOperacao& contexto, const QString& numeroHD, const ConteudoNota& conteudo);
// Removes this workstation's rows of those five tables.
Resultado limparTrabalhoNota(const ContextoOperacao& contexto, const QString& numeroHD);

} // namespace tarvelune::notas
