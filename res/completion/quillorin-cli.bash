# Bash completion for quillorin-cli: its options, and the values they take.
# Standalone (plain compgen), so that it works with or without the bash-completion package.

_quillorin_cli() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=''
  [ "$COMP_CWORD" -gt 0 ] && prev=${COMP_WORDS[COMP_CWORD - 1]}
  local colors='black white red green blue'
  local options='-o --output --format -d --out-dir --bar-color -s --font-size -a --angle --fill-color
                 -i --invert --no-validate -t --type --module --dpi --x-dim --bwr --quiet-zones --height --gs1
                 --isbn-text --no-text --background --color-space --spot --batch -j --jobs -q --quiet --sheet --copies --start-label
                 --print --verify --report --print-gain -h --help -V --version --dm-shape --digital-link --dl-text --qr-level
                 --with-2d --ai --column'

  case $prev in
    -o | --output | --batch)
      compopt -o filenames 2>/dev/null
      mapfile -t COMPREPLY < <(compgen -f -- "$cur")
      return ;;
    -d | --out-dir)
      compopt -o filenames 2>/dev/null
      mapfile -t COMPREPLY < <(compgen -d -- "$cur")
      return ;;
    --format)
      mapfile -t COMPREPLY < <(compgen -W 'bmp png svg pdf eps' -- "$cur")
      return ;;
    -t | --type)
      mapfile -t COMPREPLY < <(compgen -W 'ean13 ean8 upca upce isbn issn datamatrix qr' -- "$cur")
      return ;;
    --with-2d)
      mapfile -t COMPREPLY < <(compgen -W 'datamatrix qr' -- "$cur")
      return ;;
    --dm-shape)
      mapfile -t COMPREPLY < <(compgen -W 'square rect' -- "$cur")
      return ;;
    --qr-level)
      mapfile -t COMPREPLY < <(compgen -W 'L M Q H' -- "$cur")
      return ;;
    --ai | --column)
      COMPREPLY=()  # an element string; a field's number or name
      return ;;
    --bar-color | --fill-color)
      mapfile -t COMPREPLY < <(compgen -W "$colors" -- "$cur")
      return ;;
    --background)
      mapfile -t COMPREPLY < <(compgen -W "$colors none" -- "$cur")
      return ;;
    --color-space)
      mapfile -t COMPREPLY < <(compgen -W 'rgb cmyk' -- "$cur")
      return ;;
    --spot)
      COMPREPLY=()  # the ink's name
      return ;;
    --sheet)
      mapfile -t COMPREPLY < <(compgen -W 'list L7160 L7159 L7651 L7163 L7165 5160 5163 5167' -- "$cur")
      return ;;
    -s | --font-size | -a | --angle | -j | --jobs | --module | --dpi | --x-dim | --bwr | --print-gain | --height | --copies | --start-label)
      COMPREPLY=()  # a number
      return ;;
  esac

  if [[ $cur == -* ]]; then
    mapfile -t COMPREPLY < <(compgen -W "$options" -- "$cur")
  else
    COMPREPLY=()  # the code: thirteen digits
  fi
}
complete -F _quillorin_cli quillorin-cli
