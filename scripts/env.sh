# Sourced by the scripts: puts the project's own tools (Node.js 20 where the system's is older)
# first on PATH.
vmx_repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if [ -x "$vmx_repo/.tools/bin/node" ]; then
  case ":$PATH:" in
    *":$vmx_repo/.tools/bin:"*) ;;
    *) export PATH="$vmx_repo/.tools/bin:$PATH" ;;
  esac
fi
