#pragma once
#include "common/outcome/Lido.h"
#include "common/session/ContextoOperacao.h"
#include "reports/comum/LinhasTrabalho.h"

#include <QRectF>
#include <QStringList>

namespace tarvelune {
class Database;
}

namespace tarvelune::relatorios {

// Who gets a label: person types, classes and address types (at least one
// of each), and optionally one activity, one party and the most specific
// locality chosen.
struct FiltroMala {
    bool fisica = true;
    bool juridica = true;
    bool cliente = true;
    bool fornecedor = true;
    bool transportador = true;
    bool residencial = true;
    bool comercial = true;
    bool cobranca = true;
    bool entrega = true;
    qint64 atividade = 0;
    qint64 pessoa = 0;
    qint64 pais = 0;
    qint64 estado = 0;
    qint64 cidade = 0;
    qint64 bairro = 0;
};

// No person type, class or address type: refused, naming its frame
// ("fraTipo", "fraClasse", "fraEndereco").
Resultado validarFiltroMala(const FiltroMala& filtro);

// The parties with their addresses (one row per matching address, by name),
// or the parties alone (one row per party) for the e-mail list, built without
// addresses (the address types and the locality do not filter it); both only
// parties with a client row, whose activity is the one filtered by.
SqlStatement consultaMala(const FiltroMala& filtro, bool enderecos);

// One address of a label.
struct EnderecoMala {
    QString nome;
    QString logradouro;
    QString numero;
    QString complemento;
    QString cep;
    QString pais;
    QString uf;
    QString cidade;
    QString bairro;
};

// The five lines of a label: name; street; district, city and state; postal
// code "00000-000"; the footer message. The custom sheet writes "street, n"
// and "district - city / UF", the A4255 sheet "street,n" and "district -
// city/UF"; a blank complement adds nothing.
QStringList linhasEtiquetaPersonalizada(const EnderecoMala& e, const QString& mensagem);
QStringList linhasEtiquetaA4255(const EnderecoMala& e, const QString& mensagem);

// The label settings (ConfiguracaoMala): distances in twips.
struct ConfiguracaoMala {
    QString nomeFonte;
    int tamanhoFonte = 0;
    int espacamentoEntreLinha = 0;
    int alturaInicial = 0;
    int esquerdaInicial = 0;
    int quantidadeHorizontal = 0;
    int quantidadeVertical = 0;
    int espacamentoHorizontal = 0;
    int espacamentoVertical = 0;
};

// The first row; all zero when there is none.
Lido<ConfiguracaoMala> lerConfiguracaoMala(Database& banco);
// Writes the settings into every row (into a new one when there is none).
Resultado gravarConfiguracaoMala(const ContextoOperacao& contexto, const ConfiguracaoMala& configuracao);

// Where the labels of a sheet lie, in twips from the paper's corner.
struct GeometriaEtiquetas {
    double esquerda = 0;          // left edge of the first label
    double topo = 0;              // top of the first row
    double largura = 0;           // of one label
    double altura = 0;            // of one label row (top to the next row's top)
    double passoHorizontal = 0;   // from one label's left edge to the next's
    double alturaLinha = 0;       // from one line to the next
    double margemInterna = 0;     // between a label's edge and its text
    int porLinha = 0;             // labels across
    int linhasPorFolha = 0;       // label rows on a sheet
    QString fonte;
    double tamanhoFonte = 0;

    // The rectangle of the label in row `linha` (from 0 on its sheet) and column `coluna`.
    QRectF retangulo(int linha, int coluna) const;
};

// The Pimaco A4255 sheet: three labels of 31,0 x 63,5 mm across, nine rows.
GeometriaEtiquetas geometriaA4255();
// A sheet as the settings describe it: the first row at (EsquerdaInicial,
// AlturaInicial), labels EspacamentoEtiquetasHorizontal apart, each row's
// top EspacamentoEtiquetasVertical below the previous row's fifth line.
GeometriaEtiquetas geometriaPersonalizada(const ConfiguracaoMala& c);
// Settings that place no label (no label across or down, no distances): refused.
Resultado validarGeometria(const GeometriaEtiquetas& g);

// The column of line `linha` (1..5) of the label in column `coluna` (0 = A).
QString colunaEtiqueta(int coluna, int linha);

// Labels placed on sheet rows: one row per label row with the sheet number
// ("Folha") and the five lines of each label ("ColunaALinha1" ...); the last
// row may hold fewer labels.
TabelaRelatorio folhasDeEtiquetas(const QList<QStringList>& etiquetas, const GeometriaEtiquetas& g);

// The custom sheet: this workstation's EtiquetaMala rows (one per copy of
// each address), read back by name and placed on the settings' sheet.
Geracao gerarEtiquetasPersonalizadas(const ContextoOperacao& contexto, const FiltroMala& filtro, int copias,
                                     const QString& mensagem, const GeometriaEtiquetas& geometria,
                                     const QString& estacao = {}, const Progresso& progresso = {});
// The A4255 sheet: each address `copias` times in a row, in selection order.
// The rows stay in memory: nothing is written to a table other workstations
// share.
Geracao gerarEtiquetasA4255(const ContextoOperacao& contexto, const FiltroMala& filtro, int copias,
                            const QString& mensagem, const Progresso& progresso = {});

// The e-mail addresses of the selection, in its order: those not empty that
// hold an at sign.
Lido<QStringList> emailsMala(Database& banco, const FiltroMala& filtro);
// "MalaDireta.txt" in the folder: the addresses on one line, separated by
// ";", ended by CR LF, in the Windows code page. Without addresses nothing
// is written and the export is refused.
inline const QString kArquivoMalaDireta = QStringLiteral("MalaDireta.txt");
inline const QString kSemEmails = QStringLiteral("Nenhum e-mail foi encontrado para a seleção informada.");
Resultado exportarEmails(const QString& pasta, const QStringList& emails);

} // namespace tarvelune::relatorios
