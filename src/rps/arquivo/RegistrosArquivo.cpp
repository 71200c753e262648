/*
 * Builds the three kinds of record in the batch file on RegistroPosicional: the header, one detail
 * per transaction in either the RPS or the note layout, and the footer. montado turns each into a
 * RegistroMontado. Both detail layouts share the taker block and the discrimination through
 * tomadorEDiscriminacao, which calls discriminacao to join the service lines and observations with
 * "|". validarDetalhe checks the data that the field methods do not, such as the taker's document,
 * the address, and whether the totals agree.
 */
#include "rps/arquivo/RegistrosArquivo.h"

#include "common/format/Documents.h"
#include "common/format/Windows1252.h"

namespace tarvelune::rps {

namespace {

const QString kData = QStringLiteral("yyyyMMdd");

RegistroMontado montado(const RegistroPosicional& r)
{
    // A refused record carries an empty line, so it cannot be written by mistake; warnings are
    // passed on either way.
    if (!r.ok())
        return {{}, r.problemas(), r.avisos()};
    return {r.linha(), {}, r.avisos()};
}

// Codes 1 to 3 map to their five-character names ("RPS  " is padded with two blanks); any other
// code gives empty text, which registroDetalheRPS refuses.
QString tipoRPSNoArquivo(int tipo)
{
    switch (tipo) {
    case 1: return QStringLiteral("RPS  ");
    case 2: return QStringLiteral("RPS-M");
    case 3: return QStringLiteral("RPS-C");
    default: return {};
    }
}

// The registration padded with zeros to 11 digits, left in a 12-wide field.
void inscricaoEstadual(RegistroPosicional& r, int inicio, const QString& ieRg)
{
    // Example: "123.456.789" gives 123456789, padded to "00123456789" and placed in 12 positions,
    // leaving the last one blank. More than 12 digits are refused. An empty registration leaves
    // the field blank.
    const QString digitos = somenteDigitos(ieRg);
    if (!digitos.isEmpty())
        r.digitosAEsquerda(inicio, 12, QStringLiteral("Inscrição estadual do tomador"),
                           digitos.rightJustified(11, QLatin1Char('0')));
}

void aliquota(RegistroPosicional& r, int inicio, const std::optional<Quantidade>& aliquotaISS)
{
    // Without a rate the field stays blank; validarDetalhe refuses that case.
    if (aliquotaISS)
        r.numero(inicio, 4, QStringLiteral("Alíquota do ISS"), QString::number(aliquotaISS->comCasas(2).unidades()));
}

// The taker's block, from the kind of person to the e-mail, and the
// discrimination after it up to the end of the record.
void tomadorEDiscriminacao(RegistroPosicional& r, int inicio, const DetalheArquivo& d)
{
    const TomadorArquivo& t = d.tomador;
    // The fields follow each other from inicio: 1, 14, 8, 12, 75, 3+50, 10, 30, 30, 50, 2, 8 and
    // 75 positions, ending at inicio + 367.
    r.numero(inicio, 1, QStringLiteral("Tipo de pessoa do tomador"), QString::number(t.tipoPessoa));
    r.numero(inicio + 1, 14, QStringLiteral("CPF/CNPJ do tomador"), t.cpfCnpj);
    r.numero(inicio + 15, 8, QStringLiteral("Inscrição municipal do tomador"), t.ccm);
    inscricaoEstadual(r, inicio + 23, t.ieRg);
    r.texto(inicio + 35, 75, QStringLiteral("Nome do tomador"), t.nome);
    // The street is split into its first three characters, placed in a 3-wide field, and the rest,
    // placed in a 50-wide field.
    r.texto(inicio + 110, 3, QStringLiteral("Logradouro"), t.logradouro.left(3));
    r.texto(inicio + 113, 50, QStringLiteral("Logradouro"), t.logradouro.mid(3));
    r.texto(inicio + 163, 10, QStringLiteral("Número"), t.numero);
    r.texto(inicio + 173, 30, QStringLiteral("Complemento"), t.complemento);
    r.texto(inicio + 203, 30, QStringLiteral("Bairro"), t.bairro);
    r.texto(inicio + 233, 50, QStringLiteral("Cidade"), t.cidade);
    r.texto(inicio + 283, 2, QStringLiteral("UF"), t.uf);
    r.numero(inicio + 285, 8, QStringLiteral("CEP"), t.cep);
    r.texto(inicio + 293, 75, QStringLiteral("E-mail"), t.email);
    QList<ProblemaCampo> problemas;
    const QString texto = discriminacao(d, problemas);
    for (const ProblemaCampo& p : problemas)
        r.recusar(p.campo, p.mensagem);
    const int depois = inicio + 368;
    // The width runs up to the record's last position. Example: in the RPS layout inicio is 73, so
    // the discrimination starts at 441.
    r.textoComQuebras(depois, kTamanhoDetalhe - depois + 1, QStringLiteral("Discriminação dos serviços"), texto);
}

QString issRetido(const DetalheArquivo& d)
{
    // "1" only when the retained ISS is above zero; a zero retention gives "2".
    return d.issRetido > Dinheiro() ? QStringLiteral("1") : QStringLiteral("2");
}

// A text of the discrimination in the code page, or the problem it gives.
QString naPagina(const QString& campo, const QString& texto, QList<ProblemaCampo>& problemas)
{
    QString semEquivalente;
    const std::optional<QString> t = aproximarWindows1252(texto, &semEquivalente);
    if (!t) {
        problemas.append({campo, QStringLiteral("O campo \"%1\" contém o caractere \"%2\", que o arquivo não comporta.")
                                     .arg(campo, semEquivalente)});
        return {};
    }
    return *t;
}

} // namespace

RegistroMontado registroCabecalho(const QString& ccmPrestador, const QDate& inicial, const QDate& final)
{
    RegistroPosicional r(kTamanhoCabecalho);
    r.fixo(1, QStringLiteral("1001"));
    // An explicit refusal is needed because numero leaves a field with no digits blank without
    // recording any problem.
    if (somenteDigitos(ccmPrestador).isEmpty())
        r.recusar(QStringLiteral("CCM do prestador"),
                  QStringLiteral("A inscrição municipal (CCM) da unidade operacional não foi informada."));
    r.numero(5, 8, QStringLiteral("CCM do prestador"), ccmPrestador);
    r.fixo(13, inicial.toString(kData));
    r.fixo(21, final.toString(kData));
    return montado(r);
}

RegistroMontado registroDetalheRPS(const DetalheArquivo& d)
{
    RegistroPosicional r(kTamanhoDetalhe);
    r.fixo(1, QStringLiteral("2"));
    const QString tipo = tipoRPSNoArquivo(d.tipoRPS);
    if (tipo.isEmpty())
        r.recusar(QStringLiteral("Tipo do RPS"), QStringLiteral("O tipo do RPS (%1) não é 1, 2 nem 3.").arg(d.tipoRPS));
    else
        r.fixo(2, tipo);
    r.numero(12, 12, QStringLiteral("Número do RPS"), QString::number(d.numeroRPS));
    // The RPS layout writes only the date; the note layout below also writes the time.
    r.fixo(24, d.data.date().toString(kData));
    r.fixo(32, QStringLiteral("T"));
    r.valor(33, 15, QStringLiteral("Valor dos serviços"), d.servicos);
    r.fixo(48, QStringLiteral("000000000000000"));
    r.numero(63, 5, QStringLiteral("Código do serviço"), d.codigoServico);
    aliquota(r, 68, d.aliquotaISS);
    r.fixo(72, issRetido(d));
    tomadorEDiscriminacao(r, 73, d);
    return montado(r);
}

RegistroMontado registroDetalheNota(const DetalheArquivo& d, const QString& ccmPrestador, qint64 numeroNota)
{
    RegistroPosicional r(kTamanhoDetalhe);
    r.fixo(1, QStringLiteral("2"));
    r.numero(2, 8, QStringLiteral("CCM do prestador"), ccmPrestador);
    r.numero(10, 8, QStringLiteral("Número da NF-e"), QString::number(numeroNota));
    r.fixo(18, d.data.toString(QStringLiteral("yyyyMMddHHmmss")));
    r.fixo(50, QStringLiteral("000000000000"));
    r.fixo(78, QStringLiteral("T"));
    r.valor(79, 15, QStringLiteral("Valor dos serviços"), d.servicos);
    r.fixo(94, QStringLiteral("000000000000000"));
    r.numero(109, 5, QStringLiteral("Código do serviço"), d.codigoServico);
    aliquota(r, 114, d.aliquotaISS);
    // The ISS value comes from d.iss(), the same amount montar adds into the footer total.
    r.valor(118, 15, QStringLiteral("Valor do ISS"), d.iss());
    r.fixo(133, QStringLiteral("000000000000000"));
    r.fixo(148, issRetido(d));
    tomadorEDiscriminacao(r, 149, d);
    return montado(r);
}

RegistroMontado registroRodape(int detalhes, Dinheiro servicos, Dinheiro iss)
{
    RegistroPosicional r(kTamanhoRodape);
    r.fixo(1, QStringLiteral("9"));
    // The count is written as up to 7 digits; a larger count is refused.
    r.numero(2, 7, QStringLiteral("Quantidade de registros"), QString::number(detalhes));
    r.valor(9, 15, QStringLiteral("Total dos serviços"), servicos);
    r.fixo(24, QStringLiteral("000000000000000"));
    r.valor(39, 15, QStringLiteral("Total do ISS"), iss);
    r.fixo(54, QStringLiteral("000000000000000"));
    return montado(r);
}

// Each service line becomes a 6-digit code, three blanks, a 74-character description, an
// 11-character right-aligned amount and "|". After the lines comes another "|" and the
// observations, and one trailing "|" is cut. Example: one line and no observations give line +
// "||", cut to line + "|".
QString discriminacao(const DetalheArquivo& d, QList<ProblemaCampo>& problemas)
{
    const QString campoDescricao = QStringLiteral("Descrição do serviço");
    QString texto;
    for (const ServicoDiscriminado& s : d.linhas) {
        RegistroPosicional codigo(6);
        // A 6-wide record pads the code with zeros and catches codes that are too long; an empty
        // code gives six blanks.
        codigo.numero(1, 6, QStringLiteral("Código do serviço %1").arg(s.codigo), s.codigo);
        problemas += codigo.problemas();
        QString descricao = s.complemento.isEmpty() ? s.descricao : s.descricao + QStringLiteral(" - ") + s.complemento;
        // Here a "|" is refused rather than replaced, because it would split the service line.
        if (descricao.contains(QLatin1Char('|')))
            problemas.append({campoDescricao, QStringLiteral("A descrição do serviço \"%1\" contém o separador \"|\".")
                                                  .arg(descricao)});
        descricao = naPagina(campoDescricao, descricao, problemas);
        if (s.total.isNegativo())
            problemas.append({QStringLiteral("Valor do serviço"),
                              QStringLiteral("O valor do serviço \"%1\" é negativo (%2).").arg(descricao, s.total.formatar())});
        const QString total = s.total.formatar();
        if (total.size() > 11)
            problemas.append({QStringLiteral("Valor do serviço"),
                              QStringLiteral("O valor do serviço \"%1\" (%2) não cabe nos 11 caracteres da discriminação.")
                                  .arg(descricao, total)});
        texto += codigo.linha() + QStringLiteral("   ") + descricao.left(74).leftJustified(74, QLatin1Char(' '))
            + total.rightJustified(11, QLatin1Char(' ')) + QLatin1Char('|');
    }
    QString observacoes = d.outrasInformacoes;
    // A CR becomes the separator and a LF is dropped, so each CRLF becomes a single "|".
    observacoes.replace(QLatin1Char('\r'), QLatin1Char('|')).remove(QLatin1Char('\n'));
    texto += QLatin1Char('|') + naPagina(QStringLiteral("Outras informações"), observacoes, problemas);
    if (texto.endsWith(QLatin1Char('|')))
        texto.chop(1);
    return texto;
}

QList<ProblemaCampo> validarDetalhe(const DetalheArquivo& d)
{
    QList<ProblemaCampo> p;
    const TomadorArquivo& t = d.tomador;
    if (!d.temEndereco)
        p.append({QStringLiteral("Endereço do tomador"),
                  QStringLiteral("O cliente não tem endereço no bairro da transação.")});
    if (t.nome.trimmed().isEmpty())
        p.append({QStringLiteral("Nome do tomador"), QStringLiteral("O nome do tomador não foi informado.")});
    if (t.tipoPessoa != 1 && t.tipoPessoa != 2)
        p.append({QStringLiteral("Tipo de pessoa do tomador"),
                  QStringLiteral("O tipo de pessoa do tomador (física ou jurídica) não foi informado.")});
    const QString documento = somenteDigitos(t.cpfCnpj);
    // The document must have 11 digits for tipoPessoa 1 and 14 for any other type.
    const int tamanho = t.tipoPessoa == 1 ? 11 : 14;
    if (documento.isEmpty())
        p.append({QStringLiteral("CPF/CNPJ do tomador"), QStringLiteral("O CPF/CNPJ do tomador não foi informado.")});
    else if (!gfDigitoCPFCNPJ(t.cpfCnpj) || documento.size() != tamanho)
        p.append({QStringLiteral("CPF/CNPJ do tomador"),
                  QStringLiteral("O %1 do tomador (%2) é inválido.")
                      .arg(t.tipoPessoa == 1 ? QStringLiteral("CPF") : QStringLiteral("CNPJ"), t.cpfCnpj)});
    // The service code and the rate come from the group of the first
    // service line: a transaction with none has neither, and is told so.
    if (d.linhas.isEmpty()) {
        p.append({QStringLiteral("Serviços"),
                  QStringLiteral("A transação não tem linha de serviço: o código do serviço e a alíquota do ISS vêm "
                                 "do grupo do seu primeiro serviço.")});
    } else {
        if (somenteDigitos(d.codigoServico).isEmpty())
            p.append({QStringLiteral("Código do serviço"),
                      QStringLiteral("O grupo do serviço não tem o código do serviço na Prefeitura.")});
        if (!d.aliquotaISS)
            p.append({QStringLiteral("Alíquota do ISS"), QStringLiteral("O grupo do serviço não tem a alíquota do ISS.")});
        else if (d.aliquotaISS->isNegativo())
            p.append({QStringLiteral("Alíquota do ISS"), QStringLiteral("A alíquota do ISS é negativa.")});
    }
    if (d.issRetido.isNegativo() || d.issDevido.isNegativo())
        p.append({QStringLiteral("Valor do ISS"), QStringLiteral("O valor do ISS é negativo.")});
    Dinheiro soma;
    for (const ServicoDiscriminado& s : d.linhas)
        soma += s.total;
    // The line totals must add up exactly to the transaction's services total; a difference of
    // even one centavo is refused.
    if (soma != d.servicos)
        p.append({QStringLiteral("Valor dos serviços"),
                  QStringLiteral("O total dos serviços (%1) difere da soma das linhas de serviço (%2).")
                      .arg(d.servicos.formatar(), soma.formatar())});
    return p;
}

} // namespace tarvelune::rps
