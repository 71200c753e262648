/*
 * Builds fixed-width lines in memory. Each field method converts and checks its value and then
 * places it through colocar. A value that cannot fit is recorded as a problem and its field is
 * left blank, while a "|" in a text field is replaced and recorded as a warning.
 */
#include "rps/arquivo/RegistroPosicional.h"

#include "common/format/Windows1252.h"

namespace tarvelune::rps {

// The line starts as blanks, so any field that is never set, or is refused, stays blank.
RegistroPosicional::RegistroPosicional(int tamanho) : m_linha(tamanho, QLatin1Char(' ')) {}

void RegistroPosicional::colocar(int inicio, int largura, const QString& conteudo)
{
    // The bounds are only asserted in debug builds. Only the content's own length is replaced, so
    // a shorter value leaves the rest of the field as it was.
    Q_ASSERT(inicio >= 1 && inicio - 1 + largura <= m_linha.size() && conteudo.size() <= largura);
    m_linha.replace(inicio - 1, conteudo.size(), conteudo);
}

void RegistroPosicional::fixo(int inicio, const QString& conteudo)
{
    colocar(inicio, int(conteudo.size()), conteudo);
}

void RegistroPosicional::numero(int inicio, int largura, const QString& campo, const QString& fonte)
{
    // A source with no digits leaves the field blank without a problem. Example: "12.345-6" gives
    // "123456", which becomes "00123456" in a width of 8.
    const QString digitos = somenteDigitos(fonte);
    if (digitos.isEmpty())
        return;
    if (digitos.size() > largura) {
        recusar(campo, QStringLiteral("O campo \"%1\" tem %2 dígitos e o arquivo comporta %3.")
                           .arg(campo).arg(digitos.size()).arg(largura));
        return;
    }
    colocar(inicio, largura, digitos.rightJustified(largura, QLatin1Char('0')));
}

void RegistroPosicional::valor(int inicio, int largura, const QString& campo, Dinheiro quantia)
{
    if (quantia.isNegativo()) {
        recusar(campo, QStringLiteral("O valor do campo \"%1\" é negativo (%2).").arg(campo, quantia.formatar()));
        return;
    }
    // Example: 12,34 gives 1234 centavos, written as 000000000001234 in a width of 15; 16 or more
    // digits in that width are refused.
    const QString centavos = QString::number(quantia.centavos());
    if (centavos.size() > largura) {
        recusar(campo, QStringLiteral("O valor do campo \"%1\" (%2) não cabe no arquivo.").arg(campo, quantia.formatar()));
        return;
    }
    colocar(inicio, largura, centavos.rightJustified(largura, QLatin1Char('0')));
}

std::optional<QString> RegistroPosicional::textoDoArquivo(const QString& campo, const QString& fonte)
{
    QString semEquivalente;
    // When no approximation exists, semEquivalente holds the character without an equivalent so
    // the message can name it.
    std::optional<QString> texto = aproximarWindows1252(fonte, &semEquivalente);
    if (!texto) {
        recusar(campo, QStringLiteral("O campo \"%1\" contém o caractere \"%2\", que o arquivo não comporta.")
                           .arg(campo, semEquivalente));
        return std::nullopt;
    }
    // A line break or a tab inside a field would break the record's line.
    for (QChar& c : *texto)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QLatin1Char(' ');
    return texto;
}

void RegistroPosicional::texto(int inicio, int largura, const QString& campo, const QString& fonte)
{
    // A text without the separator goes straight through; otherwise the replaced text goes through
    // the same path after the warning is recorded.
    if (!fonte.contains(QLatin1Char('|'))) {
        textoComQuebras(inicio, largura, campo, fonte);
        return;
    }
    QString semSeparador = fonte;
    semSeparador.replace(QLatin1Char('|'), QLatin1Char(' '));
    m_avisos.append({campo, QStringLiteral("O separador \"|\" do campo \"%1\" (%2) foi trocado por um espaço.")
                                .arg(campo, fonte)});
    textoComQuebras(inicio, largura, campo, semSeparador);
}

void RegistroPosicional::textoComQuebras(int inicio, int largura, const QString& campo, const QString& fonte)
{
    // The text is cut to the field width after the code-page conversion. A conversion problem
    // leaves the field blank.
    if (const std::optional<QString> t = textoDoArquivo(campo, fonte))
        colocar(inicio, largura, t->left(largura));
}

void RegistroPosicional::digitosAEsquerda(int inicio, int largura, const QString& campo, const QString& digitos)
{
    if (digitos.size() > largura) {
        recusar(campo, QStringLiteral("O campo \"%1\" tem %2 dígitos e o arquivo comporta %3.")
                           .arg(campo).arg(digitos.size()).arg(largura));
        return;
    }
    // No padding is added here; the positions after the digits keep the line's blanks.
    colocar(inicio, largura, digitos);
}

QString somenteDigitos(const QString& texto)
{
    QString digitos;
    for (const QChar c : texto)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digitos.append(c);
    return digitos;
}

} // namespace tarvelune::rps
