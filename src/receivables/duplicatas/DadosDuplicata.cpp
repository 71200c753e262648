/*
 * Reads a party, either the issuing company or the drawee, with its commercial and billing
 * addresses, and turns a DadosDuplicata into pairs of label name and text for the printed form.
 * lerPessoaDuplicata fills the empresa and sacado members. textosDuplicata then builds each
 * label's text with the small address and document helpers. Any party or address that is absent
 * leaves its labels empty, so nothing carries over from another duplicata.
 */
#include "receivables/duplicatas/DadosDuplicata.h"

#include "common/format/AmountInWords.h"
#include "common/format/BrDate.h"
#include "common/format/Documents.h"
#include "common/sql/NullValues.h"
#include "platform/db/Database.h"

namespace tarvelune::duplicatas {

namespace {

// Looks the column up by name, passes its value through gfNuloTexto and trims it, so padded CHAR
// columns compare and print without trailing blanks.
QString texto(const Rows& r, const char* coluna)
{
    return gfNuloTexto(r.value(QLatin1String(coluna))).trimmed();
}

// "street, number[ - complement] - district"
QString ruaEBairro(const EnderecoDuplicata& e)
{
    // For example, "Rua A", "10", complement "Sala 2" and "Centro" give "Rua A, 10 - Sala 2 -
    // Centro". An empty complement gives "Rua A, 10 - Centro".
    QString t = e.logradouro + QStringLiteral(", ") + e.numero;
    if (!e.complemento.isEmpty())
        t += QStringLiteral(" - ") + e.complemento;
    return t + QStringLiteral(" - ") + e.bairro;
}

QString fone(const EnderecoDuplicata& e)
{
    // DDD and first phone only, for example ddd "11" and telefone1 "1234" give "Fone/Fax: (11)
    // 1234".
    return QStringLiteral("Fone/Fax: (") + e.ddd + QStringLiteral(") ") + e.telefone1;
}

// A CPF for a natural person, a CNPJ otherwise, each with its own mask.
QString documento(const PessoaDuplicata& p)
{
    // Any tipoPessoa other than 1 is treated as 2, including 0 for an unset type, so it gets the
    // CNPJ label and mask.
    const int tipo = p.tipoPessoa == 1 ? 1 : 2;
    return (tipo == 1 ? QStringLiteral("CPF: ") : QStringLiteral("CNPJ: ")) + gfFormatarCPFCNPJ(p.cpfCnpj, tipo);
}

} // namespace

Lido<std::optional<PessoaDuplicata>> lerPessoaDuplicata(Database& banco, qint64 pessoa)
{
    // The LEFT JOIN keeps the person's row even without a type 2 or 3 address. Ordering by
    // TipoEnderecoID brings the commercial rows before the billing ones.
    Rows r = banco.query(SqlStatement(
        QStringLiteral("SELECT a.Nome, a.CpfCnpj, a.TipoPessoaID, a.IeRg, b.TipoEnderecoID, b.Logradouro, b.Numero, "
                       "b.Complemento, b.Telefone1, b.Cep, d.Descricao AS Bairro, e.Descricao AS Cidade, e.PrefixoDDD, "
                       "f.Nome AS Estado, f.UF FROM Pessoa a LEFT JOIN PessoaEndereco b ON b.PessoaID = a.PessoaID "
                       "AND b.TipoEnderecoID IN (2, 3) LEFT JOIN Bairro d ON d.BairroID = b.BairroID "
                       "LEFT JOIN Cidade e ON e.CidadeID = d.CidadeID LEFT JOIN Estado f ON f.EstadoID = e.EstadoID "
                       "WHERE a.PessoaID = ? ORDER BY b.TipoEnderecoID"),
        {pessoa}));
    // A query error is passed on as a failure. This differs from an empty optional, which means no
    // such person.
    if (!r.ok())
        return Lido<std::optional<PessoaDuplicata>>::falha(r.error());
    std::optional<PessoaDuplicata> lida;
    while (r.next()) {
        // The join repeats the person's columns on every row, so they are taken from the first row
        // only.
        if (!lida) {
            lida = PessoaDuplicata{texto(r, "Nome"), texto(r, "CpfCnpj"),
                                   static_cast<int>(gfNuloInteiro(r.value(QStringLiteral("TipoPessoaID")))),
                                   texto(r, "IeRg"), std::nullopt, std::nullopt};
        }
        // Only types 2 and 3 fill an address. Any other value read here leaves both addresses as
        // they are.
        const qint64 tipo = gfNuloInteiro(r.value(QStringLiteral("TipoEnderecoID")));
        if (tipo != 2 && tipo != 3)
            continue;
        // Rows come in type order, so a second address of the same type replaces the first one
        // read.
        const EnderecoDuplicata e{texto(r, "Logradouro"), texto(r, "Numero"), texto(r, "Complemento"),
                                  texto(r, "Telefone1"),  texto(r, "Cep"),    texto(r, "Bairro"),
                                  texto(r, "Cidade"),     texto(r, "PrefixoDDD"), texto(r, "Estado"),
                                  texto(r, "UF")};
        (tipo == 2 ? lida->comercial : lida->cobranca) = e;
    }
    // Empty when the query returned no row, that is, when no Pessoa has this identifier.
    return lida;
}

QString valorPorExtenso(const Dinheiro& valor)
{
    // The upper-cased words are followed by 149 repetitions of " *", 298 characters, and a
    // trailing space. The form cuts this to its width, so the stars fill whatever the words leave.
    return gfValorExtenso(valor).toUpper().trimmed() + QStringLiteral(" *").repeated(149) + QLatin1Char(' ');
}

// Labels without data are empty: a duplicata never shows another one's
// company or drawee lines.
QList<QPair<QString, QString>> textosDuplicata(const DadosDuplicata& d)
{
    QList<QPair<QString, QString>> t;
    // Appends the label's name and its text. The list keeps the order of these calls.
    auto por = [&t](const char* rotulo, const QString& texto) { t.append({QLatin1String(rotulo), texto}); };

    // value_or supplies empty defaults so the expressions below always have an object. The
    // has_value flags decide which lines are actually filled.
    const PessoaDuplicata empresa = d.empresa.value_or(PessoaDuplicata{});
    const EnderecoDuplicata ee = empresa.comercial.value_or(EnderecoDuplicata{});
    const bool comEmpresa = d.empresa.has_value();
    const bool comEnderecoEmpresa = empresa.comercial.has_value();
    por("lblEmpresa", empresa.nome);
    // Unlike lblEndereco below, this one-line address carries city and UF but no phone.
    por("lblEnderecoX", comEnderecoEmpresa ? ruaEBairro(ee) + QStringLiteral(" - ") + ee.cidade + QStringLiteral(" - ") + ee.uf
                                           : QString());
    por("lblFoneX", comEnderecoEmpresa ? fone(ee) : QString());
    por("lblEndereco", comEnderecoEmpresa ? ruaEBairro(ee) + QStringLiteral(" - ") + fone(ee) : QString());
    por("lblMunicipio", comEnderecoEmpresa ? QStringLiteral("MUNICÍPIO DE ") + ee.cidade.toUpper() : QString());
    por("lblEstado", comEnderecoEmpresa ? QStringLiteral("ESTADO DE ") + ee.estado.toUpper() : QString());
    // The company is always masked as a CNPJ (type 2), whatever its tipoPessoa. The drawee goes
    // through documento instead.
    por("lblCnpj", comEmpresa ? QStringLiteral("CNPJ: ") + gfFormatarCPFCNPJ(empresa.cpfCnpj, 2) : QString());
    por("lblInscricao", comEmpresa ? QStringLiteral("Inscrição Estadual: ") + empresa.ieRg : QString());
    por("lblDataEmissao", QStringLiteral("DATA DA EMISSÃO: ") + formatDataBr(d.dataEmissao));
    // Month name and year of the issue date, for example a dataEmissao in March 2024 gives "Mês de
    // " + gfNomeMes(3) + " de 2024".
    por("lblMes", QStringLiteral("Mês de ") + gfNomeMes(d.dataEmissao.month()) + QStringLiteral(" de ")
                      + QString::number(d.dataEmissao.year()));
    por("lblFatura", d.numero);
    por("lblValor", d.valor.formatar());
    por("lblParcela", QString::number(d.parcela));
    por("lblVencimento", formatDataBr(d.vencimento));
    // Only the note number is blanked for a duplicata of no note. The note date and total are
    // still printed, from whatever dataNota and valorNota hold.
    por("lblNumeroNota", d.numeroNota.isEmpty() ? QString() : QStringLiteral("Nota Fiscal: ") + d.numeroNota);
    por("lblDataNota", QStringLiteral("Emissão: ") + formatDataBr(d.dataNota));
    por("lblValorNota", QStringLiteral("Valor Total: ") + d.valorNota.formatar());

    const PessoaDuplicata sacado = d.sacado.value_or(PessoaDuplicata{});
    const bool comSacado = d.sacado.has_value();
    // The drawee's lines, including the payment place and district, use the commercial address.
    // The billing address feeds only lblEnderecoCobranca.
    const std::optional<EnderecoDuplicata>& sc = sacado.comercial;
    por("lblNomeCliente", comSacado ? QStringLiteral("Nome do Sacado: ") + sacado.nome : QString());
    por("lblEnderecoCliente", sc ? QStringLiteral("Endereco: ") + ruaEBairro(*sc) : QString());
    por("lblMunicipioCliente", sc ? QStringLiteral("Município: ") + sc->cidade : QString());
    por("lblEstadoCliente", sc ? QStringLiteral("Estado: ") + sc->estado : QString());
    por("lblCepCliente", sc ? QStringLiteral("CEP: ") + gfFormatarCEP(sc->cep) : QString());
    const std::optional<EnderecoDuplicata>& cb = sacado.cobranca;
    por("lblEnderecoCobranca", cb ? QStringLiteral("Endereço p/ Cobrança: ") + ruaEBairro(*cb) + QStringLiteral(" - ")
                                        + cb->cidade + QStringLiteral(" - ") + cb->uf + QStringLiteral(" - CEP: ")
                                        + gfFormatarCEP(cb->cep)
                                  : QString());
    por("lblPracaPagamento", sc ? QStringLiteral("Praça do Pagamento: ") + sc->cidade + QStringLiteral(" - ") + sc->uf
                                : QString());
    por("lblBairro", sc ? QStringLiteral("Bairro: ") + sc->bairro : QString());
    por("lblCnpjCliente", comSacado ? documento(sacado) : QString());
    por("lblInscricaoCliente", comSacado ? QStringLiteral("Inscrição Estadual: ") + sacado.ieRg : QString());
    // The words come from the same d.valor as lblValor, so words and figures agree.
    por("lblValorExtenso", valorPorExtenso(d.valor));
    por("lblEmpresaX", empresa.nome);
    por("lblDuplicatasUnificadas", d.duplicatasUnificadas);
    return t;
}

} // namespace tarvelune::duplicatas
