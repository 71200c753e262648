#pragma once
#include "notes/emissao/ConteudoNota.h"
#include "notes/layout/DetalhesNota.h"
#include "notes/layout/LinhaLayout.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

#include <optional>

namespace tarvelune::notas {

// One text of a note at its place: twips from the paper's corner, in the font
// of its layout row. An empty font name keeps the printer's font (no row
// before it named one).
struct TextoNota {
    int campo = 0;
    int coluna = 0;
    int linha = 0;
    // Text lines of its font below `linha` (withheld-tax lines follow one
    // another by the height of their font).
    int linhasAbaixo = 0;
    QString texto;
    QString fonte;
    int tamanho = 8;
    bool negrito = false;
    // Right edge of the field in twips: the next field printed beside it on
    // its line; 0 runs to the paper's edge. Longer texts are cut there.
    int limite = 0;

    bool operator==(const TextoNota&) const = default;
};

// One sheet: the texts of one note (a note whose lines need more room than
// the layout has goes on over further sheets).
struct FolhaNota {
    qint64 transacao = 0;
    int tipoNota = 0;
    QString numero;
    QList<TextoNota> textos;
};

// What the run adds to every note: the exit date and time typed, the
// special-discount switch, the texts of the withheld taxes.
struct DadosImpressao {
    std::optional<QDate> dataSaida;
    std::optional<QTime> horaSaida;
    bool imprimirDescontoEspecial = false;
    QString retencaoIss;
    QString retencaoInss;
    QString retencaoPis;
    QString retencaoIrrf;
};

// Room for item (and service) lines on one sheet when the unit sets no
// number for the note type.
inline constexpr int kItensPorFolha = 100;
// Distances in twips where the unit sets none.
inline constexpr int kSaltoPadrao = 200;
// The further gap after the third installment of the vertical list.
inline constexpr int kSaltoCabecalhoDuplicatas = 650;
// The last place of the vertical installment list, which tells of the rest.
inline constexpr int kPosicaoDiversos = 11;

// The print pass of one note: every printed layout row, in the layout's
// order, gives its text or its lines at their places. Item and service lines
// beyond `NumeroMaximoItens` of the details (kItensPorFolha when unset) go
// on further sheets, each a whole note again with the next lines.
QList<FolhaNota> disporNota(const ConteudoNota& conteudo, const Layout& layout, const DetalhesNota& detalhes,
                            const DadosImpressao& dados);

// Sets each text's right edge: the column of the nearest text to its right
// whose line overlaps its own (a line's height taken from the font size).
void limitarLarguras(QList<TextoNota>& textos);

// The name of a run of notes as a document (its PDF file): the title and the
// numbers it holds ("Notas Fiscais 000001", "Notas Fiscais 000001 a 000003");
// a title that already names its note is kept as it is.
QString nomeDasFolhas(const QString& titulo, const QList<FolhaNota>& folhas);

} // namespace tarvelune::notas
