#!/usr/bin/env python3
# Puts the clothes on every cat model (an object with a direct, bare <playball/>)
# of the given resource documents: the shirt and necklace under "body", the hats
# and glasses under "body/shetou", a shoe under each "body/leg_*", and the
# playball fields that point at them. Run it again on a restyled model that has
# lost them:  tools/dress_cat_models.py assets/resources/Cat/Cat.xml
import re, sys
for f in sys.argv[1:]:
    lines=open(f).read().split('\n')
    models=set()
    for idx,l in enumerate(lines):
        m=re.match(r'^(\s*)<object name="([^"]+)"',l)
        if m and not l.rstrip().endswith('/>'):
            for k in range(idx+1,min(idx+8,len(lines))):
                if re.match(r'^\s*<object',lines[k]): break
                if lines[k].strip().startswith('<playball'):
                    models.add(idx); break
    stack=[]; res=[]
    for idx,l in enumerate(lines):
        m=re.match(r'^(\s*)<object name="([^"]+)"',l)
        if m and not l.rstrip().endswith('/>'):
            stack.append([m.group(2),len(m.group(1)),idx in models]); res.append(l); continue
        if l.strip()=='</object>':
            name,ind,ismodel=stack.pop()
            pad=' '*(ind+2)
            if stack:
                if name=='body' and stack[-1][2]:
                    res += [pad+'<include resource="Clothes/Shirt"/>', pad+'<include resource="Clothes/Necklace"/>']
                elif name=='shetou' and len(stack)>=2 and stack[-1][0]=='body' and stack[-2][2]:
                    res += [pad+'<include resource="Clothes/Hats"/>', pad+'<include resource="Clothes/Glasses"/>']
                elif name in ('leg_fl','leg_fr','leg_bl','leg_br') and len(stack)>=2 and stack[-1][0]=='body' and stack[-2][2]:
                    res.append(pad+'<include resource="Clothes/Shoe"/>')
            res.append(l); continue
        if l.strip().startswith('<playball') and stack and stack[-1][2]:
            path=[s[0] for s in stack]
            p='./'+'/'.join(path[1:]+['']) if len(path)>1 else './'
            hats=';'.join(f'{p}body/shetou/Hats/hat_{k}' for k in range(6))
            glasses=';'.join(f'{p}body/shetou/Glasses/glass_{k}' for k in range(6))
            other=';'.join(f'{p}body/{leg}/Shoes' for leg in ('leg_fr','leg_bl','leg_br'))
            ind=re.match(r'^(\s*)',l).group(1)
            assert l.strip()=='<playball/>', (f, l)
            res += [f'{ind}<playball Shirts="{p}body/Shirts" Necklaces="{p}body/Necklaces" Shoes="{p}body/leg_fl/Shoes"',
                    f'{ind}    OtherShoes="{other}"', f'{ind}    Hats="{hats}"', f'{ind}    Glasses="{glasses}"/>']
            continue
        res.append(l)
    open(f,'w').write('\n'.join(res))
    print(f, len(models))
