# SPDX-License-Identifier: Apache-2.0
# The types of the module quillorin, for type checkers and editors.
import os
from typing import Any, Iterable, Literal, Optional, Sequence, Tuple, Union

from PIL.Image import Image

__version__: str

Color = Union[str, Tuple[int, int, int], Sequence[int]]
Path = Union[str, bytes, os.PathLike[str], os.PathLike[bytes]]
SymbolType = Literal["ean13", "ean8", "upca", "upce", "isbn", "issn"]
FormatName = Literal["bmp", "png", "svg", "pdf", "eps"]

class Error(Exception): ...

class CodeError(Error, ValueError):
    problem: Optional[Literal["character", "form", "add_on", "check_digit"]]
    position: Optional[int]
    expected: Optional[int]

class OptionError(Error, ValueError):
    option: Optional[str]

class SheetError(Error, ValueError): ...
class FontError(Error, RuntimeError): ...

class Symbol:
    def __init__(self, text: str, *, type: SymbolType = "ean13", gs1: bool = False, validate: bool = True) -> None: ...
    @property
    def type(self) -> SymbolType: ...
    @property
    def text(self) -> str: ...
    @property
    def digits(self) -> str: ...
    @property
    def check_digit(self) -> int: ...
    @property
    def expected_check_digit(self) -> int: ...
    @property
    def check_digit_ok(self) -> bool: ...
    @property
    def check_digit_added(self) -> bool: ...
    @property
    def add_on(self) -> str: ...
    @property
    def upc_a(self) -> str: ...
    @property
    def caption(self) -> str: ...
    @property
    def reads_as(self) -> str: ...
    @property
    def gs1(self) -> bool: ...
    def png(
        self,
        *,
        dpi: Optional[float] = None,
        x_dim: Optional[float] = None,
        module: Optional[int] = None,
        height: Optional[float] = None,
        quiet_zones: bool = False,
        no_text: bool = False,
        background: Optional[Color] = "white",
        bar_color: Color = "black",
        angle: int = 0,
        invert: bool = False,
        font_size: Optional[int] = None,
        fill_color: Color = "black",
        isbn_text: bool = False,
    ) -> bytes: ...
    def bmp(
        self,
        *,
        dpi: Optional[float] = None,
        x_dim: Optional[float] = None,
        module: Optional[int] = None,
        height: Optional[float] = None,
        quiet_zones: bool = False,
        no_text: bool = False,
        background: Optional[Color] = "white",
        bar_color: Color = "black",
        angle: int = 0,
        invert: bool = False,
        font_size: Optional[int] = None,
        fill_color: Color = "black",
        isbn_text: bool = False,
    ) -> bytes: ...
    def svg(
        self,
        *,
        dpi: Optional[float] = None,
        x_dim: Optional[float] = None,
        module: Optional[int] = None,
        height: Optional[float] = None,
        quiet_zones: bool = False,
        no_text: bool = False,
        background: Optional[Color] = "white",
        bar_color: Color = "black",
        angle: int = 0,
        invert: bool = False,
        font_size: Optional[int] = None,
        fill_color: Color = "black",
        isbn_text: bool = False,
    ) -> str: ...
    def pdf(
        self,
        *,
        dpi: Optional[float] = None,
        x_dim: Optional[float] = None,
        module: Optional[int] = None,
        height: Optional[float] = None,
        quiet_zones: bool = False,
        no_text: bool = False,
        background: Optional[Color] = "white",
        bar_color: Color = "black",
        angle: int = 0,
        invert: bool = False,
        font_size: Optional[int] = None,
        fill_color: Color = "black",
        isbn_text: bool = False,
    ) -> bytes: ...
    def eps(
        self,
        *,
        dpi: Optional[float] = None,
        x_dim: Optional[float] = None,
        module: Optional[int] = None,
        height: Optional[float] = None,
        quiet_zones: bool = False,
        no_text: bool = False,
        background: Optional[Color] = "white",
        bar_color: Color = "black",
        angle: int = 0,
        invert: bool = False,
        font_size: Optional[int] = None,
        fill_color: Color = "black",
        isbn_text: bool = False,
    ) -> bytes: ...
    def save(
        self,
        path: Path,
        *,
        format: Optional[FormatName] = None,
        dpi: Optional[float] = None,
        x_dim: Optional[float] = None,
        module: Optional[int] = None,
        height: Optional[float] = None,
        quiet_zones: bool = False,
        no_text: bool = False,
        background: Optional[Color] = "white",
        bar_color: Color = "black",
        angle: int = 0,
        invert: bool = False,
        font_size: Optional[int] = None,
        fill_color: Color = "black",
        isbn_text: bool = False,
    ) -> None: ...
    def image(
        self,
        *,
        dpi: Optional[float] = None,
        x_dim: Optional[float] = None,
        module: Optional[int] = None,
        height: Optional[float] = None,
        quiet_zones: bool = False,
        no_text: bool = False,
        background: Optional[Color] = "white",
        bar_color: Color = "black",
        angle: int = 0,
        invert: bool = False,
        font_size: Optional[int] = None,
        fill_color: Color = "black",
        isbn_text: bool = False,
    ) -> Image: ...

def report(
    symbol: Union[Symbol, str],
    *,
    format: FormatName = "bmp",
    sheet: Optional[str] = None,
    dpi: Optional[float] = None,
    x_dim: Optional[float] = None,
    module: Optional[int] = None,
    height: Optional[float] = None,
    quiet_zones: bool = False,
    no_text: bool = False,
    background: Optional[Color] = "white",
    bar_color: Color = "black",
    angle: int = 0,
    invert: bool = False,
    font_size: Optional[int] = None,
    fill_color: Color = "black",
    isbn_text: bool = False,
) -> dict[str, Any]: ...
def verify(picture: Union[bytes, bytearray, memoryview, Image]) -> Optional[str]: ...
def sheet(
    codes: Iterable[str],
    path: Optional[Path] = None,
    *,
    stock: str = "L7160",
    copies: int = 1,
    start_label: int = 0,
    validate: bool = True,
    verify: bool = False,
    x_dim: Optional[float] = None,
    dpi: Optional[float] = None,
    height: Optional[float] = None,
    no_text: bool = False,
    bar_color: Color = "black",
    background: Optional[Color] = "white",
    invert: bool = False,
) -> dict[str, Any]: ...
def stocks() -> list[dict[str, Any]]: ...
