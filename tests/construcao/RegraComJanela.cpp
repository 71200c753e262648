// A rule that reaches for a widget: the rules libraries must refuse to build it.
#include <QtCore/QString>
#include <QtWidgets/QLabel>

QString textoDaRegra(const QLabel& rotulo)
{
    return rotulo.text();
}
