/*
 * Parses a store order file into a PedidoLoja, collecting every problem rather than stopping at
 * the first. The bytes are decoded as UTF-8 when valid and Windows-1252 otherwise, then split into
 * trimmed lines. Each of the first 30 lines is checked against its expected label. A Leitor then
 * reads the values after the colon and adds errors to the LeituraPedido it shares with lerPedido.
 * Text limits come from the current schema's column sizes. Item lines are split on '|', product
 * codes are resolved through the caller's look-up and cached per code, and a look-up failure ends
 * reading with leitura.falha set.
 */
#include "webstore/pedidos/LeituraPedido.h"

#include "common/format/Documents.h"
#include "common/format/Windows1252.h"
#include "schema/model/Schema.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>

namespace tarvelune::loja {

namespace {

// Item lines follow the header's 30 lines.
constexpr int kLinhasCabecalho = 30;

// The 27 UF codes accepted on the state line, compared after upper-casing.
const QStringList kUFs = {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO", "MA", "MT", "MS", "MG", "PA",
                          "PB", "PR", "PE", "PI", "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO"};

QString decodificar(const QByteArray& bytes)
{
    // A file saved as UTF-8 reads as such; the store's code page otherwise.
    bool ascii = true;
    // Pure ASCII skips the UTF-8 attempt, since Windows-1252 decodes ASCII the same way.
    for (const char b : bytes)
        if (static_cast<unsigned char>(b) >= 0x80) {
            ascii = false;
            break;
        }
    if (!ascii) {
        // One decode over the whole file; any invalid sequence sets hasError, and the file is then
        // read as Windows-1252.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString texto = utf8.decode(bytes);
        if (!utf8.hasError())
            return texto;
    }
    return deWindows1252(bytes);
}

QStringList linhasDe(const QByteArray& conteudo)
{
    QString texto = decodificar(conteudo);
    // CRLF becomes LF first, so any CR left is a lone line end; the other order would turn each
    // CRLF into two lines.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texto.replace(u'\r', u'\n');
    QStringList linhas = texto.split(u'\n');
    // Trimming turns whitespace-only lines into empty ones, which the item loop skips.
    for (QString& l : linhas)
        l = l.trimmed();
    return linhas;
}

// A label as compared: no accents, no case, letters and digits only.
QString chaveRotulo(const QString& rotulo)
{
    QString chave;
    // Decomposition splits accents off their letters, so the ASCII filter keeps the base letter:
    // "Código do Cliente" becomes "codigodocliente".
    for (const QChar c : rotulo.normalized(QString::NormalizationForm_D))
        if (c.isLetterOrNumber() && c.unicode() < 0x80)
            chave += c.toLower();
    return chave;
}

// A value as the file holds it, whole (the file is read up to its size
// limit, so no value is longer than that).
QString mostrado(const QString& valor)
{
    return valor;
}

// The narrowest of the columns a value is written to (and the store's own limit).
int largura(int limite, std::initializer_list<std::pair<const char*, const char*>> colunas)
{
    // Each column with a known positive size can only lower the limit: a limit of 100 with a
    // 60-wide column and an unsized one gives 60.
    const schema::Schema& esquema = schema::currentSchema();
    for (const auto& [tabela, nome] : colunas) {
        const schema::TableDef* t = esquema.table(QString::fromLatin1(tabela));
        const schema::ColumnDef* c = t ? t->column(QString::fromLatin1(nome)) : nullptr;
        if (c && c->size > 0)
            limite = std::min(limite, c->size);
    }
    return limite;
}

bool soDigitos(const QString& texto)
{
    // An empty text is not digits, so an empty document or CEP is refused.
    return !texto.isEmpty()
        && std::all_of(texto.begin(), texto.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// A number as the store writes it: "." before the decimals and, optionally,
// "," between thousands (1,234.50), at most `casas` decimals, no sign.
std::optional<Quantidade> numeroLoja(const QString& texto, int casas)
{
    // Either comma-grouped thousands or up to 15 plain digits, then an optional dot part:
    // "1,234.50" and "1234.5" match, while "1234,50" and "-1" do not.
    static const QRegularExpression formato(QStringLiteral("^(\\d{1,3}(?:,\\d{3})+|\\d{1,15})(?:\\.(\\d+))?$"));
    const QRegularExpressionMatch m = formato.match(texto);
    if (!m.hasMatch())
        return std::nullopt;
    QString inteiro = m.captured(1);
    inteiro.remove(u',');
    const QString decimais = m.captured(2);
    // Grouped integers can pass the pattern with more than 15 digits, hence the size check after
    // removing commas. More decimals than casas are refused, not rounded.
    if (inteiro.size() > 15 || decimais.size() > casas)
        return std::nullopt;
    // Rebuilt with a comma before the decimals, e.g. "1,234.50" becomes "1234,50", the form handed
    // to Quantidade::ler.
    return Quantidade::ler(decimais.isEmpty() ? inteiro : inteiro + u',' + decimais, casas);
}

class Leitor {
public:
    Leitor(const QStringList& linhas, LeituraPedido& leitura) : m_linhas(linhas), m_l(leitura) {}

    // Lines are 1-based, and a line past the end reads as empty, so a short file reports missing
    // fields instead of going out of range.
    QString linha(int n) const { return n >= 1 && n <= m_linhas.size() ? m_linhas.at(n - 1) : QString(); }
    QString valor(int n) const
    {
        const QString l = linha(n);
        const qsizetype doisPontos = l.indexOf(u':');
        // The value is the text after the first colon, so it may contain colons ("Pedido: A:1"
        // gives "A:1"); a line without a colon is taken whole.
        return doisPontos < 0 ? l : l.mid(doisPontos + 1).trimmed();
    }
    // Each message is the fixed text followed by the value as read.
    void erro(const char* mensagem, const QString& lido) { m_l.erros << QString::fromUtf8(mensagem) + mostrado(lido); }

    // Required (unless optional), at most `maximo` characters; the value kept when it passes.
    void texto(int n, const char* mensagem, int maximo, QString& destino, bool opcional = false)
    {
        const QString v = valor(n);
        // A rejected value leaves destino untouched.
        if ((!opcional && v.isEmpty()) || v.size() > maximo)
            erro(mensagem, v);
        else
            destino = v;
    }

    // Hyphens removed, then digits only: at most `maximo` of them, or, for
    // a CPF or CNPJ (as the party register takes it), exactly `maximo` with
    // right check digits.
    void digitos(int n, const char* mensagem, int maximo, QString& destino, bool documento = false)
    {
        const QString v = valor(n);
        QString d = v;
        d.remove(u'-');
        // For example "123-45" becomes "12345". A document must have exactly maximo digits (11 for
        // a CPF, 14 for a CNPJ) with valid check digits; other fields only must not exceed maximo.
        const bool certo =
            soDigitos(d) && (documento ? d.size() == maximo && gfDigitoCPFCNPJ(d) : d.size() <= maximo);
        if (!certo)
            erro(mensagem, v);
        else
            destino = d;
    }

private:
    const QStringList& m_linhas;
    LeituraPedido& m_l;
};

} // namespace

const QStringList& rotulosPedido()
{
    // The list follows the header's line order, so entry n-1 is the label line n must carry; its
    // 30 entries match kLinhasCabecalho.
    static const QStringList rotulos = {
        QStringLiteral("Pedido"),          QStringLiteral("Data"),
        QStringLiteral("Status"),          QStringLiteral("Forma de Pagamento"),
        QStringLiteral("Forma de Envio"),  QStringLiteral("Código do Cliente"),
        QStringLiteral("Nome"),            QStringLiteral("CPF"),
        QStringLiteral("RG"),              QStringLiteral("Tipo de Cliente"),
        QStringLiteral("CNPJ"),            QStringLiteral("Inscrição Estadual"),
        QStringLiteral("Razão Social"),    QStringLiteral("Endereço"),
        QStringLiteral("Bairro"),          QStringLiteral("Complemento"),
        QStringLiteral("Cidade"),          QStringLiteral("Estado"),
        QStringLiteral("CEP"),             QStringLiteral("Email"),
        QStringLiteral("Telefone"),        QStringLiteral("Celular"),
        QStringLiteral("Data de Nascimento"), QStringLiteral("Sexo"),
        QStringLiteral("Frete"),           QStringLiteral("Desconto"),
        QStringLiteral("Subtotal"),        QStringLiteral("Total"),
        QStringLiteral("Observação"),      QStringLiteral("Itens")};
    return rotulos;
}

LeituraPedido lerPedido(const QByteArray& conteudo, const BuscaItem& buscarItem)
{
    LeituraPedido leitura;
    PedidoLoja& p = leitura.pedido;
    const QStringList linhas = linhasDe(conteudo);
    Leitor l(linhas, leitura);

    // Every header line where it belongs: a line missing or added is told here.
    for (int n = 1; n <= kLinhasCabecalho; ++n) {
        const QString texto = l.linha(n);
        const qsizetype doisPontos = texto.indexOf(u':');
        const QString rotulo = doisPontos < 0 ? QString() : texto.left(doisPontos);
        const QString esperado = rotulosPedido().at(n - 1);
        // Labels match after chaveRotulo, so "CODIGO DO CLIENTE" matches "Código do Cliente". A
        // line with a wrong label is still read for its value below.
        if (doisPontos < 0 || chaveRotulo(rotulo) != chaveRotulo(esperado))
            leitura.erros << QStringLiteral("Linha %1 deveria conter %2 - %3").arg(n).arg(esperado, mostrado(texto));
    }

    l.texto(1, "Código do Pedido inválido - ", largura(30, {{"Transacao", "NumeroPedido"}}), p.codigo);
    const QString data = l.valor(2);
    // Only the first 10 characters are parsed, so a trailing time is ignored; an unparsable date
    // leaves p.data invalid.
    p.data = QDate::fromString(data.left(10), QStringLiteral("dd/MM/yyyy"));
    if (!p.data.isValid())
        l.erro("Data do Pedido inválida - ", data);
    l.texto(6, "Código do Cliente inválido - ", largura(15, {{"Pessoa", "Codigo"}}), p.codigoCliente);
    const QString tipo = l.valor(10);
    // Only "1" or "2" is accepted. With 0 neither branch below runs, so no name or document is
    // read.
    p.tipoCliente = tipo == QStringLiteral("1") ? 1 : tipo == QStringLiteral("2") ? 2 : 0;
    if (p.tipoCliente == 0)
        l.erro("Tipo de Cliente inválido - ", tipo);
    const int nome = largura(100, {{"Pessoa", "Nome"}, {"Pessoa", "NomeFantasia"}});
    const int ieRg = largura(30, {{"Pessoa", "IeRg"}});
    if (p.tipoCliente == 1) {
        l.texto(7, "Nome do Cliente inválido - ", nome, p.nome);
        l.digitos(8, "C.P.F. do Cliente inválido - ", 11, p.cpfCnpj, true);
        l.texto(9, "R.G. do Cliente inválido - ", ieRg, p.ieRg);
    } else if (p.tipoCliente == 2) {
        l.texto(13, "Razão Social do Cliente inválido - ", nome, p.nome);
        l.digitos(11, "C.N.P.J. do Cliente inválido - ", 14, p.cpfCnpj, true);
        l.texto(12, "Inscrição Estadual do Cliente inválido - ", ieRg, p.ieRg);
    }
    l.texto(20, "Email do Cliente inválido - ", largura(200, {{"Pessoa", "Email"}}), p.email);
    l.texto(21, "Telefone do Cliente inválido - ",
            largura(50, {{"PessoaEndereco", "Telefone1"}, {"Transacao", "Telefone1"}}), p.telefone);
    l.texto(14, "Endereço do Cliente inválido - ",
            largura(100, {{"PessoaEndereco", "Logradouro"}, {"Transacao", "Logradouro"}}), p.endereco);
    l.texto(16, "Complemento de Endereço do Cliente inválido - ",
            largura(30, {{"PessoaEndereco", "Complemento"}, {"Transacao", "Complemento"}}), p.complemento, true);
    l.digitos(19, "Cep de Endereço do Cliente inválido - ",
              largura(100, {{"PessoaEndereco", "Cep"}, {"Transacao", "Cep"}}), p.cep);
    l.texto(15, "Bairro do Cliente inválido - ", largura(100, {{"Bairro", "Descricao"}}), p.bairro);
    l.texto(17, "Cidade do Cliente inválido - ", largura(100, {{"Cidade", "Descricao"}}), p.cidade);
    // The error shows the text as written; the upper-cased code is what is kept.
    const QString uf = l.valor(18).toUpper();
    if (!kUFs.contains(uf))
        l.erro("Estado do Cliente inválido - ", l.valor(18));
    else
        p.uf = uf;
    const QString frete = l.valor(25);
    // Freight is kept as cents of its 2-decimal value, e.g. "1,250.5" gives 125050.
    if (const std::optional<Quantidade> valor = numeroLoja(frete, 2))
        p.frete = Dinheiro::deCentavos(valor->comCasas(2).unidades());
    else
        l.erro("Valor do Frete inválido - ", frete);

    // The item lines: code, value and quantity, each line in its turn.
    QHash<QString, qint64> achados;
    const int largoCodigo = largura(50, {{"Produto", "Codigo"}});
    // Every line after the header is treated as an item line; blank ones are skipped.
    for (int n = kLinhasCabecalho + 1; n <= linhas.size(); ++n) {
        const QString texto = l.linha(n);
        if (texto.isEmpty())
            continue;
        const QStringList campos = texto.split(u'|');
        // Fewer than four '|' fields is an error. Extra fields are ignored, and the second field
        // is never read.
        if (campos.size() < 4) {
            l.erro("Item do Pedido inválido - ", texto);
            continue;
        }
        ItemPedido item;
        item.linha = n;
        const qsizetype doisPontos = campos.at(0).indexOf(u':');
        // The code is what follows the colon in the first field.
        item.codigo = doisPontos < 0 ? QString() : campos.at(0).mid(doisPontos + 1).trimmed();
        if (!item.codigo.isEmpty() && item.codigo.size() <= largoCodigo) {
            // Each distinct code is looked up once. A 0 result is cached too, so a repeated
            // unknown code is reported each time without a new query.
            if (!achados.contains(item.codigo)) {
                const Lido<qint64> achado = buscarItem(item.codigo);
                if (!achado) {
                    // A look-up failure is not a content error: reading stops here and the caller
                    // checks falha before erros.
                    leitura.falha = achado.erro();
                    return leitura;
                }
                achados.insert(item.codigo, *achado);
            }
            item.produto = achados.value(item.codigo);
        }
        // An empty, too long or unknown code leaves produto at 0.
        if (item.produto == 0)
            l.erro("Código do Produto inválido - ", item.codigo);
        const QString valor = campos.at(2).trimmed();
        // Unit values accept as many decimals as Quantidade allows, while quantities below accept
        // at most 2.
        if (const std::optional<Quantidade> v = numeroLoja(valor, Quantidade::maxCasas))
            item.valorUnitario = v->comCasas(Quantidade::maxCasas);
        else
            l.erro("Valor do Produto inválido - ", valor);
        const QString quantidade = campos.at(3).trimmed();
        // Any number is a quantity, 0 included (the line then sells nothing
        // and is not recorded).
        const std::optional<Quantidade> q = numeroLoja(quantidade, 2);
        if (q)
            item.quantidade = q->comCasas(2);
        else
            l.erro("Quantidade do Produto inválido - ", quantidade);
        p.itens.append(item);
    }
    // An order with no item lines is an error even when every header line passed.
    if (p.itens.isEmpty())
        leitura.erros << QStringLiteral("O pedido não possui itens.");
    return leitura;
}

} // namespace tarvelune::loja
