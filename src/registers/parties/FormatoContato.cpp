/*
 * Loose form checks for e-mail, web address and telephone text, each of which lets a blank or
 * empty text pass, plus the fixed message texts shown when one fails.
 */
#include "registers/parties/FormatoContato.h"

#include <QRegularExpression>

namespace tarvelune::pessoas {

bool emailPlausivel(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return true;
    // Something, one "@", a domain with a dot inside it; no blanks.
    static const QRegularExpression forma(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s.][^@\\s]*$"));
    return forma.match(t).hasMatch();
}

bool enderecoWebPlausivel(const QString& texto)
{
    QString t = texto.trimmed();
    if (t.isEmpty())
        return true;
    static const QRegularExpression esquema(QStringLiteral("^https?://"), QRegularExpression::CaseInsensitiveOption);
    t.remove(esquema);
    static const QRegularExpression forma(QStringLiteral("^[^\\s/.]+(\\.[^\\s/.]+)+(/\\S*)?$"));
    return forma.match(t).hasMatch();
}

bool telefonePlausivel(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return true;
    static const QRegularExpression forma(QStringLiteral("^[0-9 ()+\\-./]+$"));
    // The character class alone would accept "()-", so at least one digit is also required.
    return forma.match(t).hasMatch() && t.contains(QRegularExpression(QStringLiteral("[0-9]")));
}

QString recusaEmail()
{
    return QStringLiteral("O E-mail informado não é um endereço válido (exemplo: nome@empresa.com.br).");
}

QString recusaEmailNFe()
{
    return QStringLiteral("O E-mail da NF-e informado não é um endereço válido (exemplo: nfe@empresa.com.br).");
}

QString recusaTelefone(const QString& legenda)
{
    return QStringLiteral("O campo ") + legenda + QStringLiteral(" deve conter um número de telefone.");
}

QString avisoEmail()
{
    return QStringLiteral("O E-mail informado não parece um endereço válido (exemplo: nome@empresa.com.br). "
                          "Verifique antes de gravar.");
}

QString avisoHomePage()
{
    return QStringLiteral("A Home Page informada não parece um endereço válido (exemplo: www.empresa.com.br). "
                          "Verifique antes de gravar.");
}

} // namespace tarvelune::pessoas
