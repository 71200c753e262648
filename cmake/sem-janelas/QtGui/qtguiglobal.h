// Put first on the include path of the rules libraries: a business rule
// knows no widget, painter or printer; those belong to the windows beside it.
#error "Uma biblioteca de regras não inclui janelas: mova o uso do widget para a biblioteca de janelas."
