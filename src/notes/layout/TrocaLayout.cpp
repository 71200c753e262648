/*
 * Exports a unit's layout of one note type to a JSON exchange file and imports such a file back.
 * Export reads every layout row with `lerLayoutCompleto`, serialises them with `exportarLayout`
 * and writes through `QSaveFile`. Import caps the file size, validates the whole document in
 * `lerArquivoLayout`, and checks that its note type matches the chosen one and that every field id
 * exists in `CampoNota`. Only then does it build one DELETE of the unit's rows for that type plus
 * one INSERT per file row, all handed to `gravarTudo` together. No statement is built until every
 * check has passed.
 */
#include "notes/layout/TrocaLayout.h"

#include "common/sql/Statements.h"
#include "notes/layout/LayoutNota.h"
#include "notes/layout/TiposNota.h"
#include "platform/db/Database.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QSet>

#include <cmath>

namespace tarvelune::notas {

namespace {

// Positions beyond a few metres are not positions on a sheet.
constexpr int kPosicaoMaxima = 1000000;
// The range of a font size is 1 to this value, in points.
constexpr int kFonteMaxima = 500;
// This limit is checked on the untrimmed text from the file.
constexpr int kNomeFonteMaximo = 100;

// This message is shown to the user when writing the imported rows fails; the database's own text
// goes with it as detail.
const QString kErroGeral = QStringLiteral("Erro no processo de importação, processo não finalizado");

// Reads a whole number within an inclusive range; a missing key, a non-number, a fraction or a
// value out of range gives no value. JSON numbers arrive as doubles, so 8 and 8.0 both give 8,
// while 8.5 and "8" give nothing.
std::optional<int> inteiro(const QJsonObject& objeto, const char* chave, int minimo, int maximo)
{
    const QJsonValue valor = objeto.value(QLatin1String(chave));
    if (!valor.isDouble())
        return std::nullopt;
    const double numero = valor.toDouble();
    if (numero != std::floor(numero) || numero < minimo || numero > maximo)
        return std::nullopt;
    return int(numero);
}

// The field ids the database knows, used to refuse a file naming any other field.
QSet<int> camposConhecidos(Database& banco)
{
    QSet<int> campos;
    Rows rows = banco.query(SqlStatement("SELECT CampoNotaID FROM CampoNota"));
    while (rows.next())
        campos.insert(rows.value("CampoNotaID").toInt());
    return campos;
}

} // namespace

QByteArray exportarLayout(int tipoNota, const Layout& linhas)
{
    QJsonArray lista;
    for (const LinhaLayout& l : linhas) {
        // Every row field is written, including "nome", which the reader keeps but never checks.
        lista.append(QJsonObject{{"campo", l.campoNotaId},
                                 {"nome", l.nomeCampo},
                                 {"ordem", l.ordem},
                                 {"linha", l.linha},
                                 {"coluna", l.coluna},
                                 {"tamanhoFonte", l.tamanhoFonte},
                                 {"negrito", l.negrito},
                                 {"imprimir", l.imprimir},
                                 {"nomeFonte", l.nomeFonte}});
    }
    // The format marker and version let a reader reject foreign or newer files before looking at
    // any rows.
    const QJsonObject raiz{{"formato", QString::fromLatin1(kFormatoTrocaLayout)},
                           {"versao", kVersaoTrocaLayout},
                           {"tipoNota", tipoNota},
                           {"linhas", lista}};
    return QJsonDocument(raiz).toJson(QJsonDocument::Indented);
}

LayoutImportado lerArquivoLayout(const QByteArray& conteudo)
{
    LayoutImportado resultado;
    QJsonParseError erroJson;
    const QJsonDocument documento = QJsonDocument::fromJson(conteudo, &erroJson);
    // A parse error, a top level that is not an object, or a wrong or missing "formato" all give
    // the same "not a layout file" message.
    if (erroJson.error != QJsonParseError::NoError || !documento.isObject()
        || documento.object().value("formato").toString() != QLatin1String(kFormatoTrocaLayout)) {
        resultado.erro = QStringLiteral("O arquivo não é um arquivo de layout de Nota Fiscal.");
        return resultado;
    }
    const QJsonObject raiz = documento.object();
    // The version must be at least 1. The upper bound only keeps the value inside `int`.
    const std::optional<int> versao = inteiro(raiz, "versao", 1, kPosicaoMaxima);
    if (!versao) {
        resultado.erro = QStringLiteral("O arquivo de layout está danificado: versão não informada.");
        return resultado;
    }
    // Versions up to `kVersaoTrocaLayout` are accepted; a higher one is refused with its number in
    // the message.
    if (*versao > kVersaoTrocaLayout) {
        resultado.erro = QStringLiteral("O arquivo de layout foi gravado por uma versão mais nova do sistema "
                                        "(versão %1 do arquivo).").arg(*versao);
        return resultado;
    }
    // Only 1, 2 or 3 are accepted.
    const std::optional<int> tipo = inteiro(raiz, "tipoNota", kNotaProdutos, kNotaUnificada);
    if (!tipo) {
        resultado.erro = QStringLiteral("O arquivo de layout está danificado: tipo de nota inválido.");
        return resultado;
    }
    const QJsonValue linhas = raiz.value("linhas");
    // An empty "linhas" array is refused just like a missing one.
    if (!linhas.isArray() || linhas.toArray().isEmpty()) {
        resultado.erro = QStringLiteral("O arquivo de layout está danificado: não há campos.");
        return resultado;
    }
    QSet<int> vistos;
    const QJsonArray lista = linhas.toArray();
    for (qsizetype i = 0; i < lista.size(); ++i) {
        // The position in the message counts from 1, so the first row is "campo 1".
        const QString onde = QStringLiteral("O arquivo de layout está danificado: o campo %1 da lista ").arg(i + 1);
        if (!lista.at(i).isObject()) {
            resultado.erro = onde + QStringLiteral("não é válido.");
            return resultado;
        }
        const QJsonObject o = lista.at(i).toObject();
        const auto campo = inteiro(o, "campo", 1, kPosicaoMaxima);
        // Order, line and column may be negative, within plus or minus 1,000,000.
        const auto ordem = inteiro(o, "ordem", -kPosicaoMaxima, kPosicaoMaxima);
        const auto linha = inteiro(o, "linha", -kPosicaoMaxima, kPosicaoMaxima);
        const auto coluna = inteiro(o, "coluna", -kPosicaoMaxima, kPosicaoMaxima);
        const auto tamanho = inteiro(o, "tamanhoFonte", 1, kFonteMaxima);
        const QJsonValue negrito = o.value("negrito");
        const QJsonValue imprimir = o.value("imprimir");
        const QJsonValue fonte = o.value("nomeFonte");
        // The first bad row stops the read. None of the rows read so far are returned as valid,
        // because `erro` is now set.
        if (!campo || !ordem || !linha || !coluna || !tamanho || !negrito.isBool() || !imprimir.isBool()
            || !fonte.isString() || fonte.toString().size() > kNomeFonteMaximo) {
            resultado.erro = onde + QStringLiteral("tem valores inválidos.");
            return resultado;
        }
        // A field id may appear only once in the file. The second occurrence is refused and
        // reported with both its position and its id.
        if (vistos.contains(*campo)) {
            resultado.erro = onde + QStringLiteral("repete o campo %1.").arg(*campo);
            return resultado;
        }
        vistos.insert(*campo);
        LinhaLayout l;
        l.campoNotaId = *campo;
        // The name is not validated; a missing or non-string "nome" becomes empty.
        l.nomeCampo = o.value("nome").toString();
        l.ordem = *ordem;
        l.linha = *linha;
        l.coluna = *coluna;
        l.tamanhoFonte = *tamanho;
        l.negrito = negrito.toBool();
        l.imprimir = imprimir.toBool();
        l.nomeFonte = fonte.toString().trimmed();
        resultado.linhas.append(l);
    }
    // The type is set only after every row passes. On any error it stays 0.
    resultado.tipoNota = *tipo;
    return resultado;
}

QString gravarArquivoLayout(Database& banco, const QString& caminho, qint64 unidade, int tipoNota)
{
    // The complete read is used, so fields hidden from the grid for side-by-side installments are
    // exported too.
    const LeituraLayout leitura = lerLayoutCompleto(banco, unidade, tipoNota);
    if (!leitura.ok)
        return leitura.erro;
    // An empty layout gives a message and no file is created.
    if (leitura.linhas.isEmpty())
        return QStringLiteral("Não há layout de Nota Fiscal de %1 nesta unidade.").arg(textoTipoNota(tipoNota));
    // `QSaveFile` replaces the target only on `commit`. So a failed open, write or commit leaves
    // any existing file as it was.
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(exportarLayout(tipoNota, leitura.linhas)) < 0
        || !arquivo.commit())
        return QStringLiteral("Não foi possível gravar o arquivo %1.").arg(caminho);
    // An empty text means success.
    return {};
}

Resultado importarLayout(const QString& caminho, int tipoNotaEsperado, const ContextoOperacao& contexto)
{
    const qint64 unidade = contexto.unidade;
    // Every refusal ends by telling the user that nothing was changed, and names "arquivo" as the
    // field.
    auto invalido = [](const QString& motivo) {
        return Resultado::recusado(QStringLiteral("arquivo"), motivo + QStringLiteral(" Nenhum campo foi alterado."));
    };
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return invalido(QStringLiteral("Não foi possível ler o arquivo %1.").arg(caminho));
    // The size is checked before reading, so an oversized file is never loaded into memory.
    if (arquivo.size() > kTamanhoMaximoTrocaLayout)
        return invalido(QStringLiteral("O arquivo não é um arquivo de layout de Nota Fiscal."));
    const LayoutImportado lido = lerArquivoLayout(arquivo.readAll());
    if (!lido.ok())
        return invalido(lido.erro);
    // A file of another note type is refused, and the message names the type the file holds.
    if (lido.tipoNota != tipoNotaEsperado)
        return invalido(QStringLiteral("O arquivo contém o layout da Nota Fiscal de %1; escolha esse tipo de nota "
                                       "antes de importá-lo.")
                            .arg(textoTipoNota(lido.tipoNota)));
    // Every field id must exist in `CampoNota` before any statement is built.
    const QSet<int> conhecidos = camposConhecidos(contexto.conexao());
    for (const LinhaLayout& l : lido.linhas) {
        if (!conhecidos.contains(l.campoNotaId))
            return invalido(QStringLiteral("O arquivo de layout tem o campo %1, que este sistema não conhece.")
                                .arg(l.campoNotaId));
    }

    // The DELETE comes first in the list, so the file's rows replace the unit's rows of that type
    // instead of joining them.
    QList<SqlStatement> comandos{SqlStatement(
        "DELETE FROM CoordenadaNota WHERE UnidadeOperacionalID = ? AND TipoNotaID = ?", {unidade, lido.tipoNota})};
    // The flags are stored as 1 or 0, and the font name as already trimmed.
    for (const LinhaLayout& l : lido.linhas)
        comandos.append(SqlStatement("INSERT INTO CoordenadaNota (CampoNotaID, UnidadeOperacionalID, TipoNotaID, "
                                     "Ordem, Linha, Coluna, TamanhoFonte, Negrito, Imprimir, NomeFonte) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                                     {l.campoNotaId, unidade, lido.tipoNota, l.ordem, l.linha, l.coluna,
                                      l.tamanhoFonte, l.negrito ? 1 : 0, l.imprimir ? 1 : 0, l.nomeFonte}));
    Resultado feita = gravarTudo(comandos, contexto);
    // Only `Falhou` is rewritten, into the general message with the database's text as detail. Any
    // other situation passes through unchanged.
    if (feita.situacao == Situacao::Falhou)
        return Resultado::falhou(kErroGeral, feita.mensagem);
    // On success the message is set to the text the user is shown.
    if (feita.ok())
        feita.mensagem = QStringLiteral("Processo de importação finalizado");
    return feita;
}

} // namespace tarvelune::notas
