#pragma once

#include "common/ui/NomesJanelas.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class QComboBox;
class QWidget;

namespace tarvelune {
class Database;
}

namespace tarvelune::cadastros {

// A register built on the registration pattern is described, not coded: its
// table and key, the description field that both names and finds a record,
// its further fields with their checks, the duplicate rule, whether rows carry
// the operational unit, and which other tables still use its keys. The rules
// (RegrasCadastro) and the window (frmCadastro) read only this.

enum class TipoCampo {
    Texto,     // one-line text field (txt)
    Memo,      // text box of several lines
    Numero,    // number typed in the Brazilian notation, stored as a number
    Data,      // masked date field
    Lista,     // list of records of another table (cmb); stores the chosen key
    Marcador,  // check box (chk); stores 1 or 0
    Opcoes,    // group of option buttons (opt); stores the value of the chosen one
};

struct OpcaoCampo {
    int indice = 0;       // the option's index: the control is named base + "(" + index + ")"
    QString legenda;
    QVariant valor;
};

// How a list field gets its entries.
struct ListaCampo {
    QString tabela;
    QString chave;
    QString texto;
    QString extra;                  // shown after " - " when given
    bool fixa = true;               // fixed list (every row) or searchable by the typed prefix
    bool filtrarUnidade = false;
    // A list of its own (a dependent or filtered list): fills the list; the
    // window's current values are handed over.
    std::function<void(QComboBox* lista, QWidget* rotulo, const QVariantMap& valores)> preencher;
};

struct CampoCadastro {
    TipoCampo tipo = TipoCampo::Texto;
    QString controle;               // objectName of the control ("txtSimbolo"); the base name for options
    QString rotulo;                 // objectName of its label ("lblSimbolo"); empty for check boxes
    QString legenda;                // the label's caption ("Simbologia")
    QString coluna;                 // the column it writes
    QString moldura;                // caption of a frame around the field instead of a label
    bool obrigatorio = false;       // must be filled in / chosen
    bool numerico = false;          // the text must be a number (gfCampoNumerico)
    bool codigoNumerico = false;    // digits, with "." or "-" between them (a fiscal classification code)
    int maximoDigitado = 0;         // the field takes no more characters than this
    int maximo = 0;                 // checked with gfTamanhoMaximo
    int decimais = 2;               // Numero: decimals shown
    bool pontoQuandoVazio = false;  // an empty optional text is stored as '.' instead of Null
    QString textoInicial;           // what the field shows after clearing
    QString exemplo;                // shown greyed in the empty field, as an example of what goes there
    ListaCampo lista;
    QString botaoBusca;             // the button beside a list that opens the master's window
    QString janelaMestre;           // the window it opens (registry name)
    QString dependeDe;              // column of an option group whose change empties this list
    QList<OpcaoCampo> opcoes;

    // Builder-style setters for the tables of descriptions.
    CampoCadastro& exigido() { obrigatorio = true; return *this; }
    CampoCadastro& numeric() { numerico = true; return *this; }
    CampoCadastro& soDigitos() { codigoNumerico = true; return *this; }
    CampoCadastro& digitadoAte(int n) { maximoDigitado = n; return *this; }
    CampoCadastro& ate(int n) { maximo = n; return *this; }
    CampoCadastro& ponto() { pontoQuandoVazio = true; return *this; }
    CampoCadastro& inicial(const QString& texto) { textoInicial = texto; return *this; }
    CampoCadastro& comExemplo(const QString& texto) { exemplo = texto; return *this; }
    CampoCadastro& naMoldura(const QString& caption) { moldura = caption; return *this; }
    CampoCadastro& busca(const QString& botao, const QString& janela)
    {
        botaoBusca = botao;
        janelaMestre = janela;
        return *this;
    }
    CampoCadastro& dependente(const QString& colunaOpcoes) { dependeDe = colunaOpcoes; return *this; }
};

// Field makers: control name, caption, column. The label is "lbl" + the
// control's name without its three-letter prefix.
CampoCadastro campoTexto(const QString& controle, const QString& legenda, const QString& coluna);
CampoCadastro campoMemo(const QString& controle, const QString& legenda, const QString& coluna);
CampoCadastro campoNumero(const QString& controle, const QString& legenda, const QString& coluna);
CampoCadastro campoData(const QString& controle, const QString& legenda, const QString& coluna);
CampoCadastro campoLista(const QString& controle, const QString& legenda, const QString& coluna, ListaCampo lista);
CampoCadastro campoMarcador(const QString& controle, const QString& legenda, const QString& coluna);
CampoCadastro campoOpcoes(const QString& controle, const QString& legenda, const QString& coluna,
                          QList<OpcaoCampo> opcoes);

// A fixed list of every row of a table; a list searchable by the typed prefix.
ListaCampo listaFixa(const QString& tabela, const QString& chave, const QString& texto);
ListaCampo listaPesquisa(const QString& tabela, const QString& chave, const QString& texto);

// The name of the control of one option of a group: "optSenso(0)".
QString nomeOpcao(const QString& base, int indice);

// A record is a duplicate when a row other than itself has the same value in
// any of `iguais` (compared with OR) and the same values in all of `escopo`.
struct RegraDuplicidade {
    QStringList iguais;             // empty: the description column
    QStringList escopo;
};

// Rows of another table that hold this register's key.
struct UsoChave {
    QString tabela;
    QString coluna;
    QString descricao;              // how the user knows those records ("Itens de Estoque")
};

// Rows of another table that belong to the record (data another subsystem
// keeps beside it, such as a city's IBGE code): deleted with the record, in
// its document, instead of keeping it from being deleted.
struct ParteRegistro {
    QString tabela;
    QString coluna;
};

// A column written by an insert whose value no field holds (a Null, the
// company's party), read through the connection the insert runs on.
struct ColunaInsercao {
    QString coluna;
    std::function<QVariant(Database&)> valor;
};

struct DescricaoCadastro {
    QString janela;                 // registry and permission name (janelas::frmmarca)
    QString titulo;                 // caption ("Marcas")
    QString tabela;
    QString chave;
    QString colunaDescricao = QStringLiteral("Descricao");
    QString legendaDescricao = QStringLiteral("Descrição");
    int maximoDescricao = 30;
    QList<CampoCadastro> campos;
    RegraDuplicidade duplicidade;
    bool colunaUnidade = true;      // inserts write the operational unit in use
    bool listaPorUnidade = false;   // the description list shows the unit's rows only
    QString colunaLista;            // column the description list shows and filters on (default: description)
    QString extraLista;             // shown after " - " in the description list
    bool controlado = true;         // runs the permission check; otherwise writes with permission granted
    QList<ColunaInsercao> naInsercao;
    QList<UsoChave> usos;
    QList<ParteRegistro> partes;

    QString colunaDaLista() const { return colunaLista.isEmpty() ? colunaDescricao : colunaLista; }
    QStringList colunasIguais() const
    {
        return duplicidade.iguais.isEmpty() ? QStringList{colunaDescricao} : duplicidade.iguais;
    }
    const CampoCadastro* campo(const QString& coluna) const;
};

// A register of a description only: its window, caption and table (the key is
// the table's name + "ID"), the description's maximum length and whether rows
// carry the operational unit. Further fields and rules are added to it.
DescricaoCadastro cadastroSimples(const QString& janela, const QString& titulo, const QString& tabela,
                                  int maximoDescricao = 30, bool comUnidade = true);

} // namespace tarvelune::cadastros
