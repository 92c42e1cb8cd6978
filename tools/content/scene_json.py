"""Writes scene and prefab JSON the way the content files keep it: one object
per line where that keeps lines short, so diffs stay readable."""
import json


def compact(value, indent=0):
    """JSON with one object per line where that keeps lines short."""
    flat = json.dumps(value, ensure_ascii=False)
    if len(flat) + indent <= 110 or not isinstance(value, (dict, list)):
        return flat
    pad = " " * (indent + 1)
    if isinstance(value, list):
        return "[\n" + ",\n".join(pad + compact(v, indent + 1) for v in value) + "]"
    return "{\n" + ",\n".join(pad + json.dumps(k) + ": " + compact(v, indent + 1) for k, v in value.items()) + "}"
