# SPDX-License-Identifier: Apache-2.0
# The type stubs say what the module has: the same names, the same parameters in the same order.
import ast
import pathlib
import re

import quillorin

STUBS = ast.parse((pathlib.Path(quillorin.__file__).parent / "__init__.pyi").read_text())


def stub_parameters(function):
    arguments = function.args
    return [a.arg for a in arguments.posonlyargs + arguments.args + arguments.kwonlyargs if a.arg != "self"]


def module_parameters(function):
    """The parameters of the signature pybind11 writes as the docstring's first line."""
    signature = function.__doc__.splitlines()[0]
    inside = signature[signature.index("(") + 1:signature.rindex(")")]
    return [name for name in re.findall(r"(?:^|, )(\w+)(?=:)", inside) if name != "self"]


def test_each_function_and_method_of_the_stubs_has_the_module_s_parameters():
    checked = 0
    for node in STUBS.body:
        if isinstance(node, ast.FunctionDef):
            assert stub_parameters(node) == module_parameters(getattr(quillorin, node.name)), node.name
            checked += 1
        elif isinstance(node, ast.ClassDef) and node.name == "Symbol":
            for member in node.body:
                if isinstance(member, ast.FunctionDef) and not any(
                        isinstance(d, ast.Name) and d.id == "property" for d in member.decorator_list):
                    assert stub_parameters(member) == module_parameters(getattr(quillorin.Symbol, member.name)), \
                        member.name
                    checked += 1
    assert checked == 12  # the constructor, 7 drawing methods, report, verify, sheet, stocks


def test_the_stubs_name_every_public_name_and_property():
    stubbed = {n.name for n in STUBS.body if isinstance(n, (ast.FunctionDef, ast.ClassDef))}
    assert stubbed >= set(quillorin.__all__) - {"__version__"}
    symbol = next(n for n in STUBS.body if isinstance(n, ast.ClassDef) and n.name == "Symbol")
    properties = {m.name for m in symbol.body if isinstance(m, ast.FunctionDef) and m.decorator_list}
    assert properties == {name for name, value in vars(quillorin.Symbol).items() if isinstance(value, property)}
