/*
 * Selects parties for mailing labels and e-mail lists and turns them into label sheets or a text
 * file. consultaMala builds the SQL from a FiltroMala. The label generators turn each address row
 * into five text lines, and folhasDeEtiquetas lays those lines out as table rows for a design
 * built from the same geometry. The custom sheet goes through this workstation's EtiquetaMala rows
 * and reads them back sorted, while the A4255 sheet stays in memory. The label settings are read
 * from and written to ConfiguracaoMala, and emailsMala and exportarEmails produce the e-mail file.
 */
#include "reports/etiquetas/MalaDireta.h"

#include "common/format/Documents.h"
#include "common/format/Windows1252.h"
#include "common/sql/NullValues.h"
#include "common/sql/UnidadeTrabalho.h"
#include "platform/db/Database.h"

#include <QDir>
#include <QSaveFile>

namespace tarvelune::relatorios {

namespace {

// 1440 twips per inch over 25.4 mm per inch, about 56.69 twips per mm, so a 63.5 mm label is 3600
// twips.
constexpr double kTwipsPorMm = 1440.0 / 25.4;

// Keeps the values of the checked options in the given order. With fisica checked and juridica
// not, {1, 2} gives {1}. With none checked the list is empty.
QList<qint64> marcados(std::initializer_list<std::pair<bool, qint64>> opcoes)
{
    QList<qint64> lista;
    for (const auto& [marcado, valor] : opcoes)
        if (marcado)
            lista << valor;
    return lista;
}

// Values are trimmed so padded database text prints and compares without spaces.
QString aparado(const QVariant& valor)
{
    return gfNuloTexto(valor).trimmed();
}

// The column names are the aliases consultaMala selects and the names the EtiquetaMala readback
// gives, in EnderecoMala's field order.
EnderecoMala enderecoDe(const TabelaRelatorio& t, int i)
{
    const auto v = [&](const char* coluna) { return aparado(t.valor(i, QString::fromLatin1(coluna))); };
    return {v("Nome"), v("Logradouro"), v("Numero"), v("Complemento"), v("Cep"), v("DescricaoPais"), v("UF"),
            v("DescricaoCidade"), v("DescricaoBairro")};
}

// Read through gfNuloInteiro and narrowed to int.
int inteiro(const Rows& linha, const char* coluna)
{
    return int(gfNuloInteiro(linha.value(QString::fromLatin1(coluna))));
}

} // namespace

// The checks run in the window's frame order and the first failure is returned, naming its frame.
Resultado validarFiltroMala(const FiltroMala& f)
{
    if (!f.fisica && !f.juridica)
        return Resultado::recusado(QStringLiteral("fraTipo"), QStringLiteral("Tipo de Pessoa deve ser selecionada."));
    if (!f.cliente && !f.fornecedor && !f.transportador)
        return Resultado::recusado(QStringLiteral("fraClasse"), QStringLiteral("Classe de Pessoa deve ser selecionada."));
    if (!f.residencial && !f.comercial && !f.cobranca && !f.entrega)
        return Resultado::recusado(QStringLiteral("fraEndereco"),
                                   QStringLiteral("Tipo de Endereço deve ser selecionado."));
    return Resultado::sucesso();
}

SqlStatement consultaMala(const FiltroMala& f, bool enderecos)
{
    // No class column is selected, so DISTINCT folds the several Pessoa_ClassePessoa matches of a
    // party (client and supplier, say) into one row. With addresses, TipoEnderecoID keeps one row
    // per address.
    SqlStatement s(QStringLiteral("Select DISTINCT  a.PessoaID, a.Nome, a.Email"));
    if (enderecos)
        s.append(QStringLiteral(", c.Logradouro, c.Numero, c.Complemento, c.Cep, g.Descricao as DescricaoPais, f.UF, "
                                "e.Descricao as DescricaoCidade, d.Descricao as DescricaoBairro, c.TipoEnderecoID"));
    // The e-mail list is built without addresses: a party is listed whatever
    // addresses it has.
    if (enderecos)
        s.append(QStringLiteral(" FROM Pessoa a, Pessoa_ClassePessoa b, PessoaEndereco c, Bairro d, Cidade e, "
                                "Estado f, Pais g, PessoaCliente h WHERE a.PessoaID = b.PessoaID AND a.PessoaID = "
                                "h.PessoaID AND a.PessoaID = c.PessoaID AND c.BairroID = d.BairroID AND d.CidadeID = "
                                "e.CidadeID AND e.EstadoID = f.EstadoID AND f.PaisID = g.PaisID"));
    else
        s.append(QStringLiteral(" FROM Pessoa a, Pessoa_ClassePessoa b, PessoaCliente h WHERE a.PessoaID = "
                                "b.PessoaID AND a.PessoaID = h.PessoaID"));
    // These are the identifiers the query compares with each checked box, in the order the boxes
    // are listed.
    const QList<qint64> tipos = marcados({{f.fisica, 1}, {f.juridica, 2}});
    const QList<qint64> classes = marcados({{f.cliente, 1}, {f.fornecedor, 4}, {f.transportador, 6}});
    const QList<qint64> enderecosTipos =
        marcados({{f.residencial, 1}, {f.comercial, 2}, {f.cobranca, 3}, {f.entrega, 4}});
    // Appends " AND <column>" followed by the placeholder text listaParametros gives for that many
    // values, and binds the values in list order.
    const auto lista = [&s](const QString& coluna, const QList<qint64>& valores) {
        QVariantList v;
        for (const qint64 x : valores)
            v << x;
        s.append(QStringLiteral(" AND ") + coluna + listaParametros(int(valores.size())), v);
    };
    lista(QStringLiteral("a.TipoPessoaID"), tipos);
    lista(QStringLiteral("b.ClassePessoaID"), classes);
    if (enderecos)
        lista(QStringLiteral("c.TipoEnderecoID"), enderecosTipos);
    // The activity of the party's client row.
    if (f.atividade > 0)
        s.append(QStringLiteral(" AND h.AtividadeComercialID = ?"), {f.atividade});
    if (f.pessoa > 0)
        s.append(QStringLiteral(" AND a.PessoaID = ?"), {f.pessoa});
    // The e-mail query returns here, so the address-type and locality filters below never apply to
    // it.
    if (!enderecos) {
        s.append(QStringLiteral(" ORDER BY a.Nome, a.PessoaID"));
        return s;
    }
    // Only the most specific locality filters. With cidade 5 and bairro 12, only d.BairroID = 12
    // is added.
    if (f.bairro > 0)
        s.append(QStringLiteral(" AND d.BairroID = ?"), {f.bairro});
    else if (f.cidade > 0)
        s.append(QStringLiteral(" AND e.CidadeID = ?"), {f.cidade});
    else if (f.estado > 0)
        s.append(QStringLiteral(" AND f.EstadoID = ?"), {f.estado});
    else if (f.pais > 0)
        s.append(QStringLiteral(" AND g.PaisID = ?"), {f.pais});
    // TipoEnderecoID in the order puts each party's addresses in a fixed order.
    s.append(QStringLiteral(" ORDER BY a.Nome, a.PessoaID, c.TipoEnderecoID"));
    return s;
}

QStringList linhasEtiquetaPersonalizada(const EnderecoMala& e, const QString& mensagem)
{
    // For example "Rua A" and "10" with complement "Apto 2" give "Rua A, 10 - Apto 2".
    QString rua = e.logradouro + QStringLiteral(", ") + e.numero;
    if (!e.complemento.trimmed().isEmpty())
        rua += QStringLiteral(" - ") + e.complemento.trimmed();
    return {e.nome, rua, e.bairro + QStringLiteral(" - ") + e.cidade + QStringLiteral(" / ") + e.uf,
            gfFormatarCEP(e.cep), mensagem};
}

QStringList linhasEtiquetaA4255(const EnderecoMala& e, const QString& mensagem)
{
    QString rua = e.logradouro + QStringLiteral(",") + e.numero;
    if (!e.complemento.trimmed().isEmpty())
        rua += QStringLiteral(" - ") + e.complemento.trimmed();
    return {e.nome, rua, e.bairro + QStringLiteral(" - ") + e.cidade + QStringLiteral("/") + e.uf,
            gfFormatarCEP(e.cep), mensagem};
}

Lido<ConfiguracaoMala> lerConfiguracaoMala(Database& banco)
{
    // Every row is read in ID order, but only the first is used.
    Rows linha = banco.query(SqlStatement("SELECT * FROM ConfiguracaoMala ORDER BY ConfiguracaoMalaID"));
    if (!linha.ok())
        return Lido<ConfiguracaoMala>::falha(linha.error());
    ConfiguracaoMala c;
    // No row gives a default ConfiguracaoMala (zeros, empty font) as a success, not a failure.
    if (!linha.next())
        return c;
    c.nomeFonte = aparado(linha.value(QStringLiteral("NomeFonte")));
    c.tamanhoFonte = inteiro(linha, "TamanhoFonte");
    c.espacamentoEntreLinha = inteiro(linha, "EspacamentoEntreLinha");
    c.alturaInicial = inteiro(linha, "AlturaInicial");
    c.esquerdaInicial = inteiro(linha, "EsquerdaInicial");
    c.quantidadeHorizontal = inteiro(linha, "QuantidadeEtiquetasHorizontal");
    c.quantidadeVertical = inteiro(linha, "QuantidadeEtiquetasVertical");
    c.espacamentoHorizontal = inteiro(linha, "EspacamentoEtiquetasHorizontal");
    c.espacamentoVertical = inteiro(linha, "EspacamentoEtiquetasVertical");
    return c;
}

Resultado gravarConfiguracaoMala(const ContextoOperacao& contexto, const ConfiguracaoMala& c)
{
    // Every step runs inside the callback that gravarDocumento is given, and the first failed
    // step's Resultado is returned from it.
    return gravarDocumento(contexto, [&](Escrita& escrita) {
        // This order matches the UPDATE's placeholders and the INSERT's columns after the key.
        const QVariantList valores{c.nomeFonte.trimmed(), c.tamanhoFonte, c.espacamentoEntreLinha, c.alturaInicial,
                                   c.esquerdaInicial, c.quantidadeHorizontal, c.quantidadeVertical,
                                   c.espacamentoHorizontal, c.espacamentoVertical};
        bool existe = false;
        if (Resultado r = escrita.existe(SqlStatement("SELECT ConfiguracaoMalaID FROM ConfiguracaoMala"), existe); !r.ok())
            return r;
        // The UPDATE has no WHERE clause, so all rows of ConfiguracaoMala get the same values.
        if (existe)
            return escrita.executar(SqlStatement(
                "UPDATE ConfiguracaoMala SET NomeFonte = ?, TamanhoFonte = ?, EspacamentoEntreLinha = ?, "
                "AlturaInicial = ?, EsquerdaInicial = ?, QuantidadeEtiquetasHorizontal = ?, "
                "QuantidadeEtiquetasVertical = ?, EspacamentoEtiquetasHorizontal = ?, EspacamentoEtiquetasVertical = ?",
                valores));
        // A database without the settings row gets one, so the settings are not lost.
        QVariantList comChave{escrita.novoId(QStringLiteral("ConfiguracaoMala"))};
        // The key comes first and the unit last, matching ConfiguracaoMalaID and
        // UnidadeOperacionalID in the INSERT.
        comChave << valores << contexto.unidade;
        return escrita.executar(SqlStatement(
            "INSERT INTO ConfiguracaoMala (ConfiguracaoMalaID, NomeFonte, TamanhoFonte, EspacamentoEntreLinha, "
            "AlturaInicial, EsquerdaInicial, QuantidadeEtiquetasHorizontal, QuantidadeEtiquetasVertical, "
            "EspacamentoEtiquetasHorizontal, EspacamentoEtiquetasVertical, UnidadeOperacionalID) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            comChave));
    });
}

QRectF GeometriaEtiquetas::retangulo(int linha, int coluna) const
{
    // For A4255, row 1, column 2 gives a left edge of 7.25 + 2 × 66 = 139.25 mm and a top of 9 +
    // 31 = 40 mm, in twips.
    return QRectF(esquerda + coluna * passoHorizontal, topo + linha * altura, largura, altura);
}

GeometriaEtiquetas geometriaA4255()
{
    GeometriaEtiquetas g;
    // Millimetres are turned into twips. The five 300-twip lines plus a 2 mm inner margin take
    // about 1613 twips, which fits inside the 31 mm (about 1757 twip) row.
    g.esquerda = 7.25 * kTwipsPorMm;
    g.topo = 9.0 * kTwipsPorMm;
    g.largura = 63.5 * kTwipsPorMm;
    g.altura = 31.0 * kTwipsPorMm;
    g.passoHorizontal = 66.0 * kTwipsPorMm;
    g.alturaLinha = 300;
    g.margemInterna = 2.0 * kTwipsPorMm;
    g.porLinha = 3;
    g.linhasPorFolha = 9;
    g.fonte = QStringLiteral("Arial");
    g.tamanhoFonte = 9;
    return g;
}

GeometriaEtiquetas geometriaPersonalizada(const ConfiguracaoMala& c)
{
    GeometriaEtiquetas g;
    // The settings are already in twips and are copied as they are.
    g.esquerda = c.esquerdaInicial;
    g.topo = c.alturaInicial;
    g.passoHorizontal = c.espacamentoHorizontal;
    // A small gap keeps one label's text off the next label.
    g.largura = std::max(0, c.espacamentoHorizontal - 60);
    g.altura = 4.0 * c.espacamentoEntreLinha + c.espacamentoVertical;
    g.alturaLinha = c.espacamentoEntreLinha;
    g.margemInterna = 0;
    g.porLinha = c.quantidadeHorizontal;
    g.linhasPorFolha = c.quantidadeVertical;
    g.fonte = c.nomeFonte.isEmpty() ? QStringLiteral("Arial") : c.nomeFonte;
    g.tamanhoFonte = c.tamanhoFonte > 0 ? c.tamanhoFonte : 10;
    return g;
}

Resultado validarGeometria(const GeometriaEtiquetas& g)
{
    // Columns are lettered from A, so 26 across reaches Z. Settings read back as all zero, with no
    // row, fail here and point at btnDetalhe.
    if (g.porLinha < 1 || g.linhasPorFolha < 1 || g.porLinha > 26 || g.largura <= 0 || g.alturaLinha <= 0
        || g.altura <= 0)
        return Resultado::recusado(QStringLiteral("btnDetalhe"),
                                   QStringLiteral("Os detalhes da etiqueta personalizada não permitem imprimir: "
                                                  "informe as quantidades e os espaçamentos em Detalhes."));
    return Resultado::sucesso();
}

QString colunaEtiqueta(int coluna, int linha)
{
    // For example, (1, 3) gives "ColunaBLinha3".
    return QStringLiteral("Coluna%1Linha%2").arg(QChar(u'A' + coluna)).arg(linha);
}

TabelaRelatorio folhasDeEtiquetas(const QList<QStringList>& etiquetas, const GeometriaEtiquetas& g)
{
    TabelaRelatorio t;
    t.colunas << QStringLiteral("Folha");
    for (int k = 0; k < g.porLinha; ++k)
        for (int n = 1; n <= 5; ++n)
            t.colunas << colunaEtiqueta(k, n);
    const int porFolha = g.porLinha * g.linhasPorFolha;
    // Each table row takes the next porLinha labels. Folha is i / porFolha + 1, so on A4255 (27
    // per sheet) label 27 starts sheet 2.
    for (qsizetype i = 0; i < etiquetas.size(); i += g.porLinha) {
        QVariantList linha{qint64(i / porFolha + 1)};
        for (int k = 0; k < g.porLinha; ++k)
            for (int n = 0; n < 5; ++n)
                linha << (i + k < etiquetas.size() ? QVariant(etiquetas[i + k].value(n))
                                                   : QVariant(QMetaType::fromType<QString>()));
        t.linhas << linha;
    }
    return t;
}

Geracao gerarEtiquetasPersonalizadas(const ContextoOperacao& contexto, const FiltroMala& filtro, int copias,
                                     const QString& mensagem, const GeometriaEtiquetas& geometria,
                                     const QString& estacao, const Progresso& progresso)
{
    // The filter and geometry are checked before any database work.
    if (Resultado r = validarFiltroMala(filtro); !r.ok())
        return {r, false, {}, {}, {}, 0};
    if (Resultado r = validarGeometria(geometria); !r.ok())
        return {r, false, {}, {}, {}, 0};
    // The work table's columns. The readback takes only the first nine, leaving out
    // UnidadeOperacionalID.
    static const QStringList colunas{QStringLiteral("Nome"),          QStringLiteral("Logradouro"),
                                     QStringLiteral("Numero"),        QStringLiteral("Complemento"),
                                     QStringLiteral("Cep"),           QStringLiteral("DescricaoPais"),
                                     QStringLiteral("UF"),            QStringLiteral("DescricaoCidade"),
                                     QStringLiteral("DescricaoBairro"), QStringLiteral("UnidadeOperacionalID")};
    return gerarNaUnidade(contexto, [&](Escrita& escrita, Geracao& g) {
        Database& banco = escrita.banco();
        GravacaoTrabalho linhas(escrita, QStringLiteral("EtiquetaMala"), colunas, estacao);
        // limpar comes before the first adicionar, and its failure ends the run before any row is
        // added.
        if (Resultado r = linhas.limpar(); !r.ok())
            return r;
        const Lido<TabelaRelatorio> selecao = lerTabela(banco, consultaMala(filtro, true));
        if (!selecao)
            return falhaLeitura(selecao.erro());
        const int total = selecao->quantidade();
        // Copies form the outer loop. Each pass writes every address once, so 2 copies of 3
        // addresses give 6 rows, and progress counts passes, not addresses.
        for (int copia = 0; copia < copias; ++copia) {
            for (int i = 0; i < total; ++i) {
                const EnderecoMala e = enderecoDe(*selecao, i);
                if (Resultado r = linhas.adicionar({e.nome, e.logradouro, e.numero, e.complemento, e.cep, e.pais, e.uf,
                                                    e.cidade, e.bairro, contexto.unidade});
                    !r.ok())
                    return r;
            }
            // A cancel returns success with cancelado set, before concluir is called and with no
            // table.
            if (!seguir(progresso, copia + 1, copias)) {
                g.cancelado = true;
                return Resultado::sucesso();
            }
        }
        // The rows must be finished before the SELECT below reads them back.
        if (Resultado r = linhas.concluir(); !r.ok())
            return r;
        // The copies of one address come together, by name.
        const Lido<TabelaRelatorio> lidas = lerTabela(
            banco, SqlStatement("SELECT Nome, Logradouro, Numero, Complemento, Cep, DescricaoPais, UF, "
                                "DescricaoCidade, DescricaoBairro FROM EtiquetaMala WHERE NumeroHD = ? "
                                "ORDER BY Nome, Logradouro, Numero",
                                {estacaoOuAtual(estacao)}),
            colunas.mid(0, 9));
        if (!lidas)
            return falhaLeitura(lidas.erro());
        QList<QStringList> etiquetas;
        for (int i = 0; i < lidas->quantidade(); ++i)
            etiquetas << linhasEtiquetaPersonalizada(enderecoDe(*lidas, i), mensagem);
        g.tabela = folhasDeEtiquetas(etiquetas, geometria);
        return Resultado::sucesso();
    });
}

Geracao gerarEtiquetasA4255(const ContextoOperacao& contexto, const FiltroMala& filtro, int copias,
                            const QString& mensagem, const Progresso& progresso)
{
    // No work table is used here: the selection is read through contexto.conexao() and kept in
    // memory.
    Geracao g;
    if (g.resultado = validarFiltroMala(filtro); !g.resultado.ok())
        return g;
    const Lido<TabelaRelatorio> selecao = lerTabela(contexto.conexao(), consultaMala(filtro, true));
    if (!selecao) {
        g.resultado = falhaLeitura(selecao.erro());
        return g;
    }
    QList<QStringList> etiquetas;
    const int total = selecao->quantidade();
    for (int i = 0; i < total; ++i) {
        // The lines are built once per address and repeated copias times in a row. With 2 copies
        // of A and B, the first table row is A, A, B and the second is B.
        const QStringList linhas = linhasEtiquetaA4255(enderecoDe(*selecao, i), mensagem);
        for (int copia = 0; copia < copias; ++copia)
            etiquetas << linhas;
        // Progress counts addresses. A cancel returns at once with no table.
        if (!seguir(progresso, i + 1, total)) {
            g.cancelado = true;
            return g;
        }
    }
    g.tabela = folhasDeEtiquetas(etiquetas, geometriaA4255());
    return g;
}

Lido<QStringList> emailsMala(Database& banco, const FiltroMala& filtro)
{
    // No filter check here: the query runs with whatever boxes are checked.
    const Lido<TabelaRelatorio> selecao = lerTabela(banco, consultaMala(filtro, false));
    if (!selecao)
        return Lido<QStringList>::falha(selecao.erro());
    QStringList emails;
    for (int i = 0; i < selecao->quantidade(); ++i) {
        const QString email = aparado(selecao->valor(i, QStringLiteral("Email")));
        // Any value containing an at sign is kept as it stands; nothing else about its form is
        // checked.
        if (!email.isEmpty() && email.contains(QLatin1Char('@')))
            emails << email;
    }
    return emails;
}

Resultado exportarEmails(const QString& pasta, const QStringList& emails)
{
    // With no addresses, no file is opened and the refusal names no field.
    if (emails.isEmpty())
        return Resultado::recusado(QString(), kSemEmails);
    // QSaveFile replaces the target only on commit, so a failed save leaves any earlier
    // MalaDireta.txt as it was.
    QSaveFile arquivo(QDir(pasta).filePath(kArquivoMalaDireta));
    if (!arquivo.open(QIODevice::WriteOnly))
        return Resultado::falhou(QStringLiteral("Não foi possível gravar o arquivo %1.")
                                     .arg(QDir::toNativeSeparators(arquivo.fileName())),
                                 arquivo.errorString());
    // The addresses are joined by ";" and encoded by paraWindows1252. Errors while writing surface
    // through commit.
    arquivo.write(paraWindows1252(emails.join(QLatin1Char(';'))) + "\r\n");
    if (!arquivo.commit())
        return Resultado::falhou(QStringLiteral("Não foi possível gravar o arquivo %1.")
                                     .arg(QDir::toNativeSeparators(arquivo.fileName())),
                                 arquivo.errorString());
    return Resultado::sucesso();
}

} // namespace tarvelune::relatorios
