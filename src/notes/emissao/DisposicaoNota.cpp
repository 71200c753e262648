/*
 * Lays out one note's content on printed sheets. disporNota splits the item and service lines into
 * sheets by the per-sheet limit and builds a Folha for each sheet. The Folha walks the layout rows
 * in order and sends each row, by its field number, to the writer for that field. The Folha
 * carries the current font from row to row, so a row with no font name prints in the font last
 * set. Once a sheet is complete, limitarLarguras gives each of its texts a right edge from its
 * neighbours, and nomeDasFolhas names the run by its first and last note numbers.
 */
#include "notes/emissao/DisposicaoNota.h"

#include <algorithm>

namespace tarvelune::notas {

namespace {

// Item columns are fields 19 to 29 plus 85, the classification code; each one prints a line per
// item of the sheet.
bool ehItem(int campo)
{
    return (campo >= 19 && campo <= 29) || campo == 85;
}

bool ehServico(int campo)
{
    return campo == 62 || campo == 66 || campo == 67 || campo == 68 || campo == 69 || campo == 81;
}

QString colunaItem(const ItemNota& i, int campo)
{
    switch (campo) {
    case 19: return i.codigo;
    case 20: return i.descricao;
    case 21: return i.cla ? QString::number(*i.cla) : QString();
    case 22: return i.sit;
    case 23: return i.unidade;
    case 24: return i.quantidade;
    case 25: return i.valorUnitario;
    case 26: return i.valorTotal;
    case 27: return i.icms;
    case 28: return i.ipi;
    case 29: return i.valorIPI;
    case 85: return i.classificacao;
    default: return {};
    }
}

QString colunaServico(const ServicoNota& s, int campo)
{
    switch (campo) {
    // The trim keeps an empty complement from leaving a trailing space.
    case 62: return (s.descricao + QLatin1Char(' ') + s.complemento).trimmed();
    case 66: return s.quantidade.formatar();
    case 67: return s.unidade;
    case 68: return s.valorUnitario.comCasas(2).formatar();
    case 69: return s.valorTotal.formatar();
    case 81: return s.aliquotaISS.formatar();
    default: return {};
    }
}

// Writes the texts of one sheet, keeping the printer's font as state: a row
// without a font name prints in the font last set.
class Folha {
public:
    Folha(const ConteudoNota& c, const DetalhesNota& d, const DadosImpressao& i) : m_c(c), m_d(d), m_i(i) {}

    // With trocaNome false the current font name stays, but size and bold are still taken from the
    // row.
    void fonte(const LinhaLayout& l, bool trocaNome = true)
    {
        if (trocaNome && !l.nomeFonte.trimmed().isEmpty())
            m_fonte = l.nomeFonte.trimmed();
        m_tamanho = l.tamanhoFonte;
        m_negrito = l.negrito;
    }
    void texto(int campo, int coluna, int linha, const QString& t, int abaixo = 0)
    {
        // The trailing 0 is the right edge, which limitarLarguras fills in after the sheet is
        // complete.
        m_textos << TextoNota{campo, coluna, linha, abaixo, t, m_fonte, m_tamanho, m_negrito, 0};
    }
    void campo(const LinhaLayout& l, const QString& t)
    {
        fonte(l);
        texto(l.campoNotaId, l.coluna, l.linha, t);
    }

    void itens(const LinhaLayout& l, const QList<ItemNota>& itens)
    {
        int y = l.linha;
        for (const ItemNota& i : itens) {
            // Each line becomes a synthetic printed row at height y, so every line goes through
            // campo and takes the row's font.
            campo(LinhaLayout{l.campoNotaId, {}, 0, y, l.coluna, l.tamanhoFonte, l.negrito, true, l.nomeFonte},
                  colunaItem(i, l.campoNotaId));
            // With no saltoLinhaItem, a row at 3000 prints its lines at 3000, 3200, 3400 and so
            // on.
            y += m_d.saltoLinhaItem.value_or(kSaltoPadrao);
        }
    }
    void servicos(const LinhaLayout& l, const QList<ServicoNota>& servicos)
    {
        int y = l.linha;
        for (const ServicoNota& s : servicos) {
            campo(LinhaLayout{l.campoNotaId, {}, 0, y, l.coluna, l.tamanhoFonte, l.negrito, true, l.nomeFonte},
                  colunaServico(s, l.campoNotaId));
            y += m_d.saltoLinhaItem.value_or(kSaltoPadrao);
        }
    }

    void duplicatas(const LinhaLayout& l)
    {
        const int campo = l.campoNotaId;
        const QList<DuplicataNota>& lista = m_c.duplicatas;
        const int salto = m_d.saltoLinhaDuplicata.value_or(kSaltoPadrao);
        // Field 56 prints the value and 57 the due date; any other field, 74 here, prints the
        // number.
        const auto valorDe = [campo](const DuplicataNota& d) {
            return campo == 56 ? d.valor : campo == 57 ? d.vencimento : d.numero;
        };
        if (m_d.duplicataLadoLado && !m_d.agrupamentoUnificado) {
            // A grid: so many to a line, up to the most printed.
            const int maximo = std::min<int>(int(lista.size()), m_d.maximoDuplicata.value_or(int(lista.size())));
            // The floor of 1 keeps k / porLinha and k % porLinha from dividing by zero.
            const int porLinha = std::max(1, m_d.quantidadeDuplicataPorLinha.value_or(1));
            const int espaco = m_d.espacamentoDuplicata.value_or(0);
            for (int k = 0; k < maximo; ++k)
                campoEm(l, l.coluna + (k % porLinha) * espaco, l.linha + (k / porLinha) * salto, valorDe(lista[k]));
            return;
        }
        if (campo == 74)
            return; // numbers print only in the grid
        if (m_d.duplicataLadoLado) {
            if (campo != 56)
                return;
            // In the unified grouping, only the value row prints, on a single line with every
            // installment followed by a separator, including the last one.
            QString linha;
            for (const DuplicataNota& d : lista)
                linha += d.valor + QStringLiteral(" - ") + d.vencimento + QStringLiteral("  |  ");
            campoEm(l, l.coluna, l.linha, linha);
            return;
        }
        // The vertical list: three installments, a gap with the heading, the
        // following ones, and a last place that tells of those left out.
        int y = l.linha;
        // k counts places and proxima counts installments printed. Places 0 to 2 and 4 to 10 take
        // installments, so ten at most. The heading at place 3 appears only if a fourth
        // installment exists, and "Diversos..." only if more than ten exist.
        int proxima = 0;
        for (int k = 0; k <= kPosicaoDiversos && proxima < lista.size(); ++k) {
            if (k == 3) {
                if (campo == 56)
                    campoEm(l, l.coluna, y, QStringLiteral("Duplicatas"));
            } else if (k == kPosicaoDiversos) {
                if (campo == 56)
                    campoEm(l, l.coluna, y, QStringLiteral("Diversos..."));
            } else {
                campoEm(l, l.coluna, y, valorDe(lista[proxima++]));
            }
            // With a step of 200, places 0 to 2 sit at +0, +200 and +400, and place 3 at +1250.
            y += salto + (k == 2 ? kSaltoCabecalhoDuplicatas : 0);
        }
    }

    void classificacoes(const LinhaLayout& l)
    {
        for (int j = 0; j < m_c.classificacoes.size(); ++j) {
            const ClassificacaoNota& c = m_c.classificacoes[j];
            // Each classification prints as "id - codigo", 200 twips below the one before.
            campoEm(l, l.coluna, l.linha + 200 * j, QString::number(c.id) + QStringLiteral(" - ") + c.codigo);
        }
    }

    void retencoes(const LinhaLayout& l)
    {
        if (!m_c.retencao)
            return;
        fonte(l);
        const RetencaoNota& r = *m_c.retencao;
        int abaixo = 0;
        for (const auto& [texto, valor] : {std::pair{m_i.retencaoIss, r.iss}, std::pair{m_i.retencaoInss, r.inss},
                                           std::pair{m_i.retencaoPis, r.pis}, std::pair{m_i.retencaoIrrf, r.irrf}}) {
            // Zero and negative taxes are skipped. abaixo counts only the printed lines, so they
            // stack without gaps from 200 above the row.
            if (valor <= Dinheiro())
                continue;
            // this-> is needed because the structured binding `texto` hides the member function.
            this->texto(l.campoNotaId, l.coluna, l.linha - 200, texto + QStringLiteral(" R$ ") + valor.formatar(),
                        abaixo++);
        }
    }

    void observacoes(const LinhaLayout& l)
    {
        for (int j = 0; j < m_c.observacoes.size(); ++j)
            campoEm(l, l.coluna, l.linha + 200 * j, m_c.observacoes[j]);
    }

    QList<TextoNota> textos() const { return m_textos; }

private:
    void campoEm(const LinhaLayout& l, int coluna, int linha, const QString& t)
    {
        fonte(l);
        texto(l.campoNotaId, coluna, linha, t);
    }

    // These are references, so a Folha must not outlive the content, details and print data it was
    // given.
    const ConteudoNota& m_c;
    const DetalhesNota& m_d;
    const DadosImpressao& m_i;
    QString m_fonte;
    // Until some row names a font, m_fonte stays empty and the texts keep the printer's font.
    int m_tamanho = 8;
    bool m_negrito = false;
    QList<TextoNota> m_textos;
};

template <class T>
QList<T> parte(const QList<T>& lista, int folha, int porFolha)
{
    // mid returns a shorter or empty list past the end, so the shorter of items and services runs
    // out on later sheets.
    return lista.mid(qsizetype(folha) * porFolha, porFolha);
}

} // namespace

QList<FolhaNota> disporNota(const ConteudoNota& c, const Layout& layout, const DetalhesNota& d,
                            const DadosImpressao& dados)
{
    // An unset, zero or negative limit falls back to kItensPorFolha.
    const int porFolha = d.numeroMaximoItens.value_or(0) > 0 ? *d.numeroMaximoItens : kItensPorFolha;
    const int linhas = int(std::max(c.itens.size(), c.servicos.size()));
    // For example, 250 lines at 100 per sheet make 3 sheets; a note with no lines still gets 1
    // sheet.
    const int folhas = std::max(1, (linhas + porFolha - 1) / porFolha);
    QList<FolhaNota> resultado;
    for (int f = 0; f < folhas; ++f) {
        // A fresh Folha per sheet resets the font state, and every non-line field is printed again
        // on each sheet.
        Folha folha(c, d, dados);
        for (const LinhaLayout& l : layout) {
            if (!l.imprimir)
                continue;
            const int campo = l.campoNotaId;
            if (ehItem(campo))
                folha.itens(l, parte(c.itens, f, porFolha));
            else if (ehServico(campo))
                folha.servicos(l, parte(c.servicos, f, porFolha));
            else if (campo == 56 || campo == 57 || campo == 74)
                folha.duplicatas(l);
            else if (campo == 55)
                folha.classificacoes(l);
            else if (campo == 65)
                folha.retencoes(l);
            else if (campo == 60)
                folha.observacoes(l);
            else if (campo == 13) {
                if (dados.dataSaida)
                    folha.campo(l, dados.dataSaida->toString(QStringLiteral("dd/MM/yyyy")));
            } else if (campo == 18) {
                if (dados.horaSaida)
                    folha.campo(l, dados.horaSaida->toString(QStringLiteral("HH:mm")));
            } else if (campo == 82) {
                if (dados.imprimirDescontoEspecial) {
                    // The discount row keeps the current font name and takes only its size and
                    // bold.
                    folha.fonte(l, false);
                    folha.texto(campo, l.coluna, l.linha,
                                QStringLiteral("Desconto Especial: R$ ") + c.descontoEspecial.formatar());
                }
            } else {
                // value() gives an empty string for an absent field, so the row still prints an
                // empty text and still sets the font.
                folha.campo(l, c.campos.value(campo));
            }
        }
        FolhaNota pagina{c.transacao, c.tipoNota, c.numero, folha.textos()};
        // Limits depend on the other texts of the same sheet, so they are set only after the whole
        // sheet is built.
        limitarLarguras(pagina.textos);
        resultado << pagina;
    }
    return resultado;
}

void limitarLarguras(QList<TextoNota>& textos)
{
    // A line's height from its font size: points are 20 twips, and the line
    // takes a little more than the size.
    const auto topo = [](const TextoNota& t) { return t.linha + t.linhasAbaixo * t.tamanho * 24; };
    const auto base = [&](const TextoNota& t) { return topo(t) + t.tamanho * 24; };
    for (TextoNota& t : textos) {
        int limite = 0;
        for (const TextoNota& o : textos) {
            // Only non-empty texts strictly to the right can cut t, so empty fields never shorten
            // their neighbours.
            if (&o == &t || o.coluna <= t.coluna || o.texto.isEmpty())
                continue;
            // Lines that only touch, where one's top equals the other's base, do not count as
            // overlapping.
            if (topo(o) >= base(t) || base(o) <= topo(t))
                continue;
            if (limite == 0 || o.coluna < limite)
                limite = o.coluna;
        }
        t.limite = limite;
    }
}

QString nomeDasFolhas(const QString& titulo, const QList<FolhaNota>& folhas)
{
    if (folhas.isEmpty())
        return titulo;
    const QString primeira = folhas.first().numero.trimmed();
    const QString ultima = folhas.last().numero.trimmed();
    // A title that already contains the first number, or a run without a number, keeps the title
    // unchanged.
    if (primeira.isEmpty() || titulo.contains(primeira))
        return titulo;
    // Title "Notas" over notes 000001 to 000003 gives "Notas 000001 a 000003"; a single note gives
    // "Notas 000001".
    return primeira == ultima ? QStringLiteral("%1 %2").arg(titulo, primeira)
                              : QStringLiteral("%1 %2 a %3").arg(titulo, primeira, ultima);
}

} // namespace tarvelune::notas
